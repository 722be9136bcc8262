// Menu Edit, Copy: the canvas onto the clipboard as an image.
#pragma once

void doCopy();

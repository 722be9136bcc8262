// The conifer generator's entries as the kind dispatch calls them.
#pragma once

void modelTree1Cx();     // lines, wire frame, envelope, saw search
void paintTree1Cx();     // render
void modelTree1CDXFx();  // both DXF passes

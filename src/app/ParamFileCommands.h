// The File menu's parameter-file commands: Save Parameters (102) and Load
// Parameters (101), with their dialogs and the answer to a failure.
#pragma once

void doSaveORVAparameters();
void doLoadORVAparameters();

// Extension files in the program's folder and the fractal sets they add.
#pragma once

// Reads every extension file at the end of start-up.
void LoadExtensionFiles();

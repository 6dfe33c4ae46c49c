// Loading the extension files of the program's folder at the end of start-up.
#pragma once

// The temporary plain copy of the extension being read.
constexpr char ExtensionTempName[] = "\\FRAC_EX.TMP";

// Reads every extension file into Extensions, announcing each in the
// information panel for about a second. The first file that cannot be read
// stops the loading. Lets events run: the main frame is usable meanwhile.
void LoadExtensionFiles();

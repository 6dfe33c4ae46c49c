// The 160 colours the escape-time engines read, built once at start-up.
#pragma once

void BuildPalette();

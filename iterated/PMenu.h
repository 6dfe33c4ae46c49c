// The hidden form that holds the popup menus of iterated-fractal windows.
#pragma once

// Loads the form hidden; it stays until the main frame unloads it.
void LoadPMenu();
void UnloadPMenu();

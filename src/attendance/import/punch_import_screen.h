// The two punch-file entries of the main menu: "Leer marcas de reloj" imports the clock
// terminal's file; "Ubicación de archivo" edits the folder it is read from. Both work on the
// shared server connection.
#pragma once

namespace attendance {

// Imports the punch file, shows how many punches were stored and how many failed, and gives the
// file its archive name. A lost connection stops it with the server's text in an alert, the
// punches not stored kept for the next import. The bottom line keeps showing the file's path;
// the screen is left as it is for the menu to redraw.
void LEER_ARCHIVO_MARCAS();

// Edits the punch file's folder in a small box; Esc leaves it as it was.
void PATHARCHIVO();

}  // namespace attendance

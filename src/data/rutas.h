#pragma once
// The program and data folders and network mode (red.txt): where the databases
// and the program's files are, and the opening of the program's database.

#include <QString>

namespace velmora {

struct RutasPrograma {
    QString carpeta_programa; // folder of the executable (tests point it elsewhere)
    QString base_datos_red;   // shared database of network mode ("" = local)
    QString carpeta_datos;    // shared data folder ("" = program folder)
    QString ruta_base_datos;  // local database: <programa>/database/velmora.db
    QString ruta_base_nueva;  // template beside the program: <programa>/velmora.db
};

extern RutasPrograma g_rutas;

// red.txt: shared database and data folder of network mode.
void leer_fichero_red();
// Reads red.txt and opens the shared connection (shared database, else the local
// one). When the shared database fails, its description goes to `error_red` and the
// local database is opened with the program's own data folder. Returns false when
// no database could be opened, with the engine's reason in `error` when given.
// Shows nothing: the start-up tells the user.
bool abrir_base_datos(QString* error = nullptr, QString* error_red = nullptr);

// Full path of a name in the data folder ("fotos/", "config.ini", "Plantillas/").
QString ruta_datos(const QString& nombre);
// Makes sure the folder exists in the data folder (one level). Throws ErrorBD naming
// the folder and why it could not be made.
void crear_carpeta_datos(const QString& nombre);
// Full path of a name in the program folder.
QString ruta_programa(const QString& nombre);

} // namespace velmora

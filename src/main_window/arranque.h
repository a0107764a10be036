#pragma once
// The parts of start-up that do not touch the main window's controls, in the
// order the main window's load runs them, and the program-wide values they set. Their
// work on files and the database runs beside the windows, never on them (but the opening
// of the shared connection, which belongs to the windows' thread).
// The month names (escribir_meses_ini, data/meses.h), the palette
// (establecer_paleta, data/paleta.h) and the reset on activation
// (reiniciar_valores_principal, data/valores_programa.h) live in the core.

#include <QImage>
#include <QString>
#include <functional>

namespace velmora::arranque {

// Start-up's own work on files and the database, beside the windows (core/trabajo_aparte.h)
// with the loading window telling `que`; its exception is thrown here.
void aparte(const QString& que, const std::function<void()>& trabajo);

// Program folder, ruta_base_datos and ruta_base_nueva from the executable's folder.
void preparar_rutas(const QString& carpeta_programa);
void preparar_ficheros(); // the month names (meses.ini) written when they changed
void leer_colores_html(); // colours of the printed pages (colores.ini)
// Receipt settings; read again once the shared folder is known in network mode.
void leer_config_recibos();
// Updates from a template standing beside the program, then opens the shared
// connection. False when the program cannot go on (the user has been told).
bool instalar_y_abrir_base_datos();
void crear_combos_iniciales(); // first property types and energy classes
void leer_moneda_impuesto();   // currency symbol and tax caption
// Path of the company photo (empresa.jpg) shown on the main window, "" when there is none.
QString ruta_foto_empresa();
QImage foto_empresa(); // read beside the windows; null when there is none or it cannot be read

} // namespace velmora::arranque

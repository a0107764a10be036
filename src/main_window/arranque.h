#pragma once
// The start-up steps that do not touch the main window's controls, in the order
// the main window's load runs them, and the values they set. (Step 1 is
// escribir_meses_ini of core/meses.h; step 5's palette is establecer_paleta of
// core/paleta.h; the reset on activation is reiniciar_valores_principal of
// core/valores_programa.h.)

#include <QString>

namespace velmora::arranque {

// Program folder, ruta_base_datos and ruta_base_nueva from the executable's folder.
void preparar_rutas(const QString& carpeta_programa);
void leer_colores_html();            // 3
void leer_config_recibos();          // 4 (again after 9 in network mode: the shared config.ini)
// 8 and 9: Actualizar when a template stands beside the program, then the shared
// connection. False when the program cannot go on (the user has been told).
bool instalar_y_abrir_base_datos();
void crear_combos_iniciales();       // 11
void leer_moneda_impuesto();         // 14
// Path of the company photo (empresa.jpg) for step 10, "" when there is none.
QString ruta_foto_empresa();

} // namespace velmora::arranque

/*
 * Holds the single instance of each program-wide value and the functions that put them back to a
 * known state. Screens write into these globals and others read them later, so a value stays until
 * it is overwritten or reset. Nothing here locks them.
 */
#include "data/valores_programa.h"

#include "data/ajustes_programa.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_agenda.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_contratos.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_recibos.h"
#include "data/traspasos_reservas.h"

namespace velmora {

RutasPrograma g_rutas;
AjustesPrograma g_ajustes;
Paleta g_paleta;
TraspasosCasas g_casas;
TraspasosClientes g_clientes;
TraspasosReservas g_reservas;
TraspasosListados g_listados;
TraspasosRecibos g_recibos;
TraspasosContratos g_contratos;
TraspasosAgenda g_agenda;
TraspasosComunes g_comun;

// g_recibos and g_agenda are left out, so what they carry survives an activation of the main
// window.
void reiniciar_valores_principal()
{
    g_comun.reiniciar();
    g_casas.reiniciar();
    g_clientes.reiniciar();
    g_reservas.reiniciar();
    g_listados.reiniciar();
    g_contratos.reiniciar();
}

void vaciar_valores_programa()
{
    // Assigning {} restores each member's own initial value; establecer_paleta is not called here.
    g_rutas = {};
    g_ajustes = {};
    g_paleta = {};
    g_casas = {};
    g_clientes = {};
    g_reservas = {};
    g_listados = {};
    g_recibos = {};
    g_contratos = {};
    g_agenda = {};
    g_comun = {};
}

void establecer_paleta()
{
    // Each text is red + 256 * green + 65536 * blue: 208 + 28928 + 3866624 = 3895760.
    g_paleta.color_cabecera = QStringLiteral("3895760");    // 208, 113, 59
    g_paleta.color_resalte = QStringLiteral("15528434");    // 242, 241, 236
    g_paleta.color_fila_impar = QStringLiteral("16777215"); // 255, 255, 255
    g_paleta.color_borrar = QStringLiteral("8355836");      // 252, 127, 127
    g_paleta.color_fondo = QStringLiteral("16777215");      // 255, 255, 255
    g_paleta.color_letra = QStringLiteral("0");
    g_paleta.color_letra_titulo = QStringLiteral("0");
    g_paleta.color_seleccion = QStringLiteral("11652342"); // 246, 204, 177
}

} // namespace velmora

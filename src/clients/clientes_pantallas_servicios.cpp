// Entry points that open the client list, the client sheet, the property finder
// and the client documents.

#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscador.h"
#include "clients/ficha_documentos_clientes.h"
#include "clients/ficha_modificar_clientes.h"
#include "clients/listado_clientes_datos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/paginas_html.h"
#include "data/base_datos.h"
#include "data/traspasos_clientes.h"

namespace velmora {

void abrir_listado_clientes(QWidget* padre) { mostrar_pantalla<Ficha_Modificar_Clientes>(padre); }

void imprimir_ficha_cliente(qint64 id, QWidget* padre)
{
    try {
        escribir_visor_hecho([id] { return pagina_ficha_cliente(id); });
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion(), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    mostrar_visor(padre);
}

void abrir_documentos_cliente(qint64 id, QWidget* padre)
{
    std::optional<Cliente> cliente;
    try {
        if (id > 0) cliente = leer_aparte([id] { return leer_cliente(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!cliente) {
        mensaje(QStringLiteral("No se ha encontrado el identificador del cliente."), Botones::Aceptar, Icono::Critico);
        return;
    }
    g_clientes.id_cliente_actual = QString::number(id);
    // The folder is fixed when the screen loads: each opening starts a fresh screen.
    if (existe<Ficha_Documentos_Clientes>() && !pantalla<Ficha_Documentos_Clientes>().isVisible())
        delete ranura_pantalla<Ficha_Documentos_Clientes>().data();
    pantalla<Ficha_Documentos_Clientes>().coger_nombre(cliente->nombre_completo());
    mostrar_pantalla<Ficha_Documentos_Clientes>(padre);
}

void abrir_buscador_cliente(DeseosCliente& deseos, QWidget* padre)
{
    // Every opening starts from the loading steps.
    if (existe<Ficha_Buscador>() && !pantalla<Ficha_Buscador>().isVisible())
        delete ranura_pantalla<Ficha_Buscador>().data();
    Ficha_Buscador& f = pantalla<Ficha_Buscador>();
    f.entrar();
    f.poner_deseos(deseos);
    f.funcion_buscar();
    f.devolver_a(&deseos);
    mostrar_pantalla<Ficha_Buscador>(padre);
    // However it was closed, the criteria go back once.
    if (existe<Ficha_Buscador>()) ranura_pantalla<Ficha_Buscador>()->devolver_criterios();
}

} // namespace velmora

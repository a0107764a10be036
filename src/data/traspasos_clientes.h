#pragma once
// Program-wide values about clients handed between screens (the client picker's
// results among them). Ids travel as decimal text ("" = none). Marked "reset":
// emptied whenever the main window becomes active again.

#include <QString>

namespace velmora {

struct TraspasosClientes {
    QString id_cliente_actual; // reset
    QString id_cliente_seleccionado;
    QString nombre_cliente_preseleccionado;   // reset
    QString id_cliente_preseleccionado;       // reset
    QString telefono_cliente_preseleccionado; // reset

    void reiniciar()
    {
        id_cliente_actual.clear();
        nombre_cliente_preseleccionado.clear();
        id_cliente_preseleccionado.clear();
        telefono_cliente_preseleccionado.clear();
    }
};

extern TraspasosClientes g_clientes;

// The value of nombre_cliente_preseleccionado while the picker has a new-client card open.
inline const QString MARCA_CLIENTE_NUEVO = QStringLiteral("Añadir Nuevo");

} // namespace velmora

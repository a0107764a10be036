#pragma once
// Entry points of Client receipts and invoices for the other subsystems.
//
// This subsystem owns the table recibos_clientes: the others read it only through the
// functions below, never with their own queries.

#include <QString>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_recibos();

// Opens the client receipt screen Ficha_Pago on the stored receipt `id` in its modify
// mode, modally over `padre`; returns when it closes. A receipt that no longer exists
// shows "Imposible acceder al registro, es posible que haya sido eliminado." and
// opens nothing. Hand-over values set before the call are not applied over it.
void abrir_recibo_cliente(qint64 id, QWidget* padre = nullptr);

// The printed receipt Crear_Recibo of the stored receipt `id` in the print preview
// over `padre`; a failure is reported here.
void imprimir_recibo_cliente(qint64 id, QWidget* padre = nullptr);

} // namespace velmora

#pragma once
// Crear_Recibo_Propietario: one payment to an owner printed on one page, with the
// logo, the agency as payer, the property, month and year, the amount rows, the payment
// method (bank data for a transfer) and a place to sign.

#include "core/informes.h"

#include <optional>

class QWidget;

namespace velmora {

struct OpcionesReciboPropietario {
    // Bank payment: the box of the payment screen when printed from it; nothing = as
    // stored with the payment (pagado_banco).
    std::optional<bool> por_banco;
    bool ocultar_honorarios_fianza = false;
};

// What the receipt shows besides its row.
struct DatosReciboPropietario {
    Consulta pago;   // the payment's row (Command5)
    QString empresa; // agency name; "" when there are no settings
    QString simbolo; // "" prints "€"
    OpcionesReciboPropietario opciones;
};

// The report as declared for those data (no database read).
Informe declarar_Crear_Recibo_Propietario(const DatosReciboPropietario& d);
// The report of the payment whose id is in g_recibos.id_recibo_propietario, read from
// the database. Throws ErrorBD.
Informe Crear_Recibo_Propietario(const OpcionesReciboPropietario& o);
// Sets id_recibo_propietario and shows the receipt in the print preview "Recibos
// Propietarios" over `padre`; returns when it closes. Throws ErrorBD.
void ver_Crear_Recibo_Propietario(qint64 id, const OpcionesReciboPropietario& o, QWidget* padre = nullptr);

} // namespace velmora

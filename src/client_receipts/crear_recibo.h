#pragma once
// Crear_Recibo: one client receipt or invoice printed on one page, with the company
// block and the logo, the client line, the amount rows, the state and a place to sign.

#include "core/informes.h"

#include <QString>
#include <optional>

class QWidget;

namespace velmora {

// What the printed receipt shows besides its own row.
struct DatosCrearRecibo {
    Consulta recibo;          // the receipt's row (Command1)
    QString linea_cliente;    // "" when the client is gone
    bool con_empresa = false; // a settings row exists
    QString empresa_nombre, empresa_nif, empresa_direccion, empresa_poblacion, empresa_provincia, empresa_cp;
    QString simbolo; // "" prints "€"
    bool ocultar_honorarios_fianza = false;
};

// The report as declared for those data (no database read): the rows whose amount is 0
// are left out, so the rows printed add up to the total.
Informe declarar_Crear_Recibo(const DatosCrearRecibo& d);

// The client line: "nombre - apellidos dni - direccion poblacion (provincia) CP: codigo_postal".
QString linea_cliente_recibo(const QString& nombre, const QString& apellidos, const QString& dni,
                             const QString& direccion, const QString& poblacion, const QString& provincia,
                             const QString& codigo_postal);

// The report of receipt `id_recibo` with its client and the company, read from the
// database. Throws ErrorBD.
Informe Crear_Recibo(qint64 id_recibo, bool ocultar_honorarios_fianza = false);
// Sets id_recibo_cliente and shows the receipt in the print preview "Recibos" over
// `padre`; returns when the preview closes. Throws ErrorBD.
void ver_Crear_Recibo(qint64 id_recibo, QWidget* padre = nullptr);

} // namespace velmora

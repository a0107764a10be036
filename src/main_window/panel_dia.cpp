/*
 * Each function runs one counting query for a single date and reads the number from the first row
 * and column of the result.
 */
#include "main_window/panel_dia.h"

#include "core/base_datos.h"

namespace velmora::panel_dia {

int citas_del_dia(const QDate& dia)
{
    return abrir_consulta(QStringLiteral("select count(*) from citas where fecha_cita = ?"), {dia})
        .valor(0, 0).toInt();
}

int avisos_del_dia(const QDate& dia)
{
    return abrir_consulta(QStringLiteral("select count(*) from avisos where fecha_aviso = ?"), {dia})
        .valor(0, 0).toInt();
}

} // namespace velmora::panel_dia

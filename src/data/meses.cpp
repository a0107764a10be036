#include "data/meses.h"

#include "data/base_datos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "data/traspasos_comunes.h"

#include <QDate>
#include <algorithm>

namespace velmora {

namespace {

const QString seccion_meses = QStringLiteral("Configuracion_Meses");

QString fichero_meses() { return ruta_programa(QStringLiteral("meses.ini")); }

} // namespace

// The program speaks Spanish whatever the machine's locale, so the system's name of
// each month is the Spanish one in lower case, as dates spell it ("14 de enero").
void escribir_meses_ini()
{
    // One write, and none when the file already holds every name.
    ClavesIni nombres;
    for (const QString& mes : nombres_meses()) nombres.append({mes, mes.toLower()});
    escribir_ini_cambiadas(seccion_meses, {}, nombres, fichero_meses());
}

QString nombre_mes_idioma(const QString& mes) { return leer_ini(seccion_meses, mes, fichero_meses(), mes); }

QString sacar_numero_mes(const QString& nombre)
{
    const QString buscado = nombre.toLower();
    for (int i = 0; i < 12; ++i) {
        if (nombre_mes_idioma(nombres_meses()[i]).toLower() == buscado) {
            g_comun.mes_convertido = QString::number(i + 1);
            break;
        }
    }
    return g_comun.mes_convertido;
}

QString sacar_nombre_mes(const QString& numero)
{
    for (int i = 1; i <= 12; ++i) {
        if (numero == QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))) {
            g_comun.mes_convertido = nombre_mes(i);
            break;
        }
    }
    return g_comun.mes_convertido;
}

QString mes_actual() { return nombre_mes(QDate::currentDate().month()); }

QStringList meses_y_todos() { return QStringList{QStringLiteral("Todos")} + nombres_meses(); }

QStringList lista_anios(int desde)
{
    const int hasta = std::max(desde, QDate::currentDate().year() + 1);
    QStringList anios;
    for (int a = desde; a <= hasta; ++a) anios << QString::number(a);
    return anios;
}

int primer_anio_datos(std::initializer_list<ColumnaAnio> columnas, int desde)
{
    int primero = desde;
    for (const ColumnaAnio& c : columnas) {
        // The column's index gives its least value at once; texts that are no year are passed over.
        const QString sql = QStringLiteral("select \"%2\" from \"%1\" where \"%2\" >= '1000' and \"%2\" glob "
                                           "'[0-9][0-9][0-9][0-9]*' order by \"%2\" limit 1")
                                .arg(QString::fromUtf8(c.tabla), QString::fromUtf8(c.columna));
        try {
            const Consulta q = abrir_consulta(sql);
            if (!q.vacia()) primero = std::min(primero, q.valor(0, 0).toString().left(4).toInt());
        } catch (const ErrorBD&) {
            // The list is still usable from `desde`; the screen's own read reports the failure.
        }
    }
    return primero;
}

const QStringList& nombres_fuentes()
{
    static const QStringList fuentes = {QStringLiteral("Times New Roman"), QStringLiteral("Segoe UI"),
                                        QStringLiteral("Arial"),           QStringLiteral("Courier"),
                                        QStringLiteral("Courier New"),     QStringLiteral("Tahoma")};
    return fuentes;
}

const QStringList& tamanos_fuentes()
{
    static const QStringList tamanos = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                        QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                        QStringLiteral("22"), QStringLiteral("24")};
    return tamanos;
}

} // namespace velmora

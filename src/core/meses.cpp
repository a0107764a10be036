/*
 * Holds the Spanish month names in one fixed list and derives the rest from it: names by number,
 * the entries of the month lists and the keys of meses.ini. sacar_numero_mes and sacar_nombre_mes
 * convert between number and name and share g_comun.mes_convertido, where both leave the result
 * they return. The list fillers build their entries and hand them to one template that serves both
 * kinds of list. Year lists run up to next year, and primer_anio_datos looks in the database for
 * an earlier year to start from.
 */
#include "core/meses.h"

#include "core/base_datos.h"
#include "core/ini.h"
#include "core/rutas.h"
#include "core/traspasos_comunes.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <algorithm>
#include <type_traits>

namespace velmora {

namespace {

const QString seccion_meses = QStringLiteral("Configuracion_Meses");

QString fichero_meses() { return ruta_programa(QStringLiteral("meses.ini")); }

// Empties the list and adds the entries; no entry is chosen (the screen chooses).
template <typename Lista>
void rellenar(Lista* lista, const QStringList& entradas)
{
    lista->clear();
    lista->addItems(entradas);
    if constexpr (std::is_same_v<Lista, QComboBox>) lista->setCurrentIndex(-1);
    else lista->setCurrentRow(-1);
}

QStringList meses_y_todos() { return QStringList{QStringLiteral("Todos")} + nombres_meses(); }

} // namespace

const QStringList& nombres_meses()
{
    static const QStringList nombres = {QStringLiteral("Enero"),      QStringLiteral("Febrero"),
                                        QStringLiteral("Marzo"),      QStringLiteral("Abril"),
                                        QStringLiteral("Mayo"),       QStringLiteral("Junio"),
                                        QStringLiteral("Julio"),      QStringLiteral("Agosto"),
                                        QStringLiteral("Septiembre"), QStringLiteral("Octubre"),
                                        QStringLiteral("Noviembre"),  QStringLiteral("Diciembre")};
    return nombres;
}

// Months count from 1 and the list from 0, so 3 takes entry 2, "Marzo"; the range is tested before
// the index is used.
QString nombre_mes(int mes) { return mes >= 1 && mes <= 12 ? nombres_meses()[mes - 1] : QString(); }

// The program speaks Spanish whatever the machine's locale, so the system's name of
// each month is the Spanish one in lower case, as dates spell it ("14 de enero").
void escribir_meses_ini()
{
    const QString fichero = fichero_meses();
    // The capitalised name is the key and the lower-case one its value, as nombre_mes_idioma looks
    // it up.
    for (const QString& mes : nombres_meses()) escribir_ini(mes.toLower(), seccion_meses, mes, fichero);
}

QString nombre_mes_idioma(const QString& mes) { return leer_ini(seccion_meses, mes, fichero_meses(), mes); }

QString sacar_numero_mes(const QString& nombre)
{
    // Both sides are compared in lower case. With "marzo" stored for "Marzo", "MARZO" gives "3",
    // without a leading zero. When no month matches, the shared field keeps its earlier value and
    // that is returned.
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
        // The number is padded to two digits, so "03" finds "Marzo" and "3" matches nothing.
        if (numero == QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))) {
            g_comun.mes_convertido = nombre_mes(i);
            break;
        }
    }
    return g_comun.mes_convertido;
}

QString mes_actual() { return nombre_mes(QDate::currentDate().month()); }

void rellenar_lista_meses(QComboBox* lista) { rellenar(lista, nombres_meses()); }
void rellenar_lista_meses(QListWidget* lista) { rellenar(lista, nombres_meses()); }
void rellenar_lista_meses_todos(QComboBox* lista) { rellenar(lista, meses_y_todos()); }
void rellenar_lista_meses_todos(QListWidget* lista) { rellenar(lista, meses_y_todos()); }

void rellenar_lista_anios(QComboBox* lista, int desde)
{
    // The upper end is never below desde, so the list has at least one entry. In 2024, a desde of
    // 2019 gives 2019 to 2025, and a desde of 2030 gives 2030 alone.
    const int hasta = std::max(desde, QDate::currentDate().year() + 1);
    QStringList anios;
    for (int a = desde; a <= hasta; ++a) anios << QString::number(a);
    rellenar(lista, anios);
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
            // The glob asks for four leading digits, so the first four characters are the year in
            // both forms: "2021" and "2021-03-04" give 2021. An empty table leaves primero as it
            // was.
            if (!q.vacia()) primero = std::min(primero, q.valor(0, 0).toString().left(4).toInt());
        } catch (const ErrorBD&) {
            // The list is still usable from `desde`; the screen's own read reports the failure.
        }
    }
    return primero;
}

void rellenar_lista_fuentes(QComboBox* lista)
{
    rellenar(lista, {QStringLiteral("Times New Roman"), QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
                     QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("Tahoma")});
}

void rellenar_lista_tamanos(QComboBox* lista)
{
    rellenar(lista, {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                     QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                     QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24")});
}

} // namespace velmora

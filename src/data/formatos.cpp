/*
 * Writes dates as Spanish text and reads them back, and prepares stored or typed text for SQL
 * patterns, HTML and one-line display. An invalid date gives an empty text, and a text that is no
 * date gives an invalid date. en_una_linea, sin_caracteres_control and texto_de_mensaje all go
 * through unir_lineas and differ in the test for what is taken out. The static pattern and month
 * list are built on first use and only read afterwards.
 */
#include "data/formatos.h"

#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace velmora {

namespace {

// Monday first, because fecha_larga indexes it with QDate::dayOfWeek() - 1, which runs from 0
// (Monday) to 6.
const char16_t* const dias_semana[7] = {u"lunes",   u"martes", u"miércoles", u"jueves",
                                        u"viernes", u"sábado", u"domingo"};

} // namespace

// --- dates -----------------------------------------------------------------------

QString formato_fecha(const QDate& fecha)
{
    if (!fecha.isValid()) return QString();
    int anio = 0, mes = 0, dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    // The digits below have room for four places: year 12026 would give 12 thousands, which is no
    // digit. Such years go to Qt's writer.
    if (anio < 1 || anio > 9999) return fecha.toString(QStringLiteral("dd/MM/yyyy"));
    // Written digit by digit: a list shows thousands of dates, and the locale's date
    // writer costs several times as much for the same text.
    const char16_t t[10] = {
        char16_t(u'0' + dia / 10),    char16_t(u'0' + dia % 10),        u'/',
        char16_t(u'0' + mes / 10),    char16_t(u'0' + mes % 10),        u'/',
        char16_t(u'0' + anio / 1000), char16_t(u'0' + anio / 100 % 10), char16_t(u'0' + anio / 10 % 10),
        char16_t(u'0' + anio % 10)};
    // The array has no terminator, so the length is passed. QString copies the ten characters, so
    // the local array may go.
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

QDate leer_fecha(const QString& texto)
{
    // "/" or "-", the same both times; a two-digit year falls in 1930-2029.
    static const QRegularExpression patron(QStringLiteral("^\\s*(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{4}|\\d{2})\\s*$"));
    const auto m = patron.match(texto);
    if (!m.hasMatch()) return QDate();
    int anio = m.captured(4).toInt();
    // The length of the text decides, not its value: "29" is 2029 and "30" is 1930, but "0029"
    // stays year 29.
    if (m.captured(4).size() == 2) anio += anio < 30 ? 2000 : 1900;
    // The pattern checks only the shape. A day such as 31/02 comes out here as an invalid QDate
    // and does not roll over as in fecha_serie.
    return QDate(anio, m.captured(3).toInt(), m.captured(1).toInt());
}

QString formato_fecha_ymd(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QDate fecha_serie(int anio, int mes, int dia)
{
    // Months counted from year 0, so that any month carries into the year: (2025, 13) is 24312,
    // which is 2026 * 12 + 0, January 2026.
    const int meses = anio * 12 + (mes - 1);
    // Integer division cuts toward zero. The second branch rounds down instead, so that the month
    // left over stays within 0..11 for a negative count too.
    const int a = meses >= 0 ? meses / 12 : -((11 - meses) / 12);
    const QDate primero(a, meses - a * 12 + 1, 1);
    // Day 1 exists in every month, so the days are added from there: 1 February 2025 plus 30 days
    // is 3 March, and day 0 is the last day of the month before.
    return primero.addDays(dia - 1);
}

QString fecha_larga(const QDate& fecha)
{
    if (!fecha.isValid()) return QString();
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromUtf16(dias_semana[fecha.dayOfWeek() - 1]))
        .arg(fecha.day())
        .arg(nombre_mes(fecha.month()).toLower())
        .arg(fecha.year());
}

// --- text and files ------------------------------------------------------------------

QString patron_contiene(const QString& texto)
{
    QString t = texto;
    // The backslash goes first: later, it would double the ones just put before % and _. "5%_a"
    // becomes "5\%\_a".
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

QString escapar_html(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    // One pass over the source, so the & of an entity already written is not escaped again.
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'\'': r += QStringLiteral("&#39;"); break;
        default: r += c;
        }
    }
    return r;
}

QString acortar_texto(const QString& texto, int largo)
{
    if (texto.size() <= largo) return texto;
    int corte = largo;
    // `largo` counts UTF-16 units. A cut between the two halves of a surrogate pair would leave
    // half a character, so the whole pair goes.
    if (corte > 0 && texto[corte - 1].isHighSurrogate()) --corte;
    return texto.left(corte) + QStringLiteral("…");
}

bool es_caracter_control(QChar c)
{
    const char16_t u = c.unicode();
    // Includes every character es_separador accepts, so sin_caracteres_control takes out at least
    // what en_una_linea does.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool es_separador(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0 || (u >= u'\t' && u <= u'\r') || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool en_blanco(const QString& texto)
{
    // Whole code points, so that a character outside the BMP is judged by its own category and not
    // as two surrogates. An empty text counts as blank, since all_of holds for no elements.
    const QList<uint> caracteres = texto.toUcs4();
    return std::all_of(caracteres.cbegin(), caracteres.cend(), [](uint u) {
        const QChar::Category c = QChar::category(char32_t(u));
        return QChar::isSpace(char32_t(u)) || c == QChar::Other_Format || c == QChar::Other_Control;
    });
}

namespace {

// `texto` with every run of separators (and of other controls, when `quitar` says so)
// between two words as one blank; none at either end or beside a blank. A control that
// is no separator and stands alone leaves nothing.
QString unir_lineas(const QString& texto, bool (*quitar)(QChar))
{
    if (std::none_of(texto.begin(), texto.end(), quitar)) return texto;
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!quitar(texto[i])) {
            // A control that is no separator matches neither branch and is dropped: "a", U+0001,
            // "b" gives "ab".
            r += texto[i];
        } else if (es_separador(texto[i])) {
            qsizetype fin = i;
            while (fin < texto.size() && quitar(texto[fin])) ++fin;
            // The blank needs a non-space on both sides: "a\t\nb" gives "a b", and "a \tb" keeps
            // just the blank it had. A line feed that `quitar` keeps counts as a space, so none is
            // added beside it.
            if (!r.isEmpty() && !r.back().isSpace() && fin < texto.size() && !texto[fin].isSpace()) r += u' ';
            // The loop's ++i then lands on `fin`, the first character after the run.
            i = fin - 1;
        }
    }
    return r;
}

} // namespace

QString en_una_linea(const QString& texto) { return unir_lineas(texto, es_separador); }

QString sin_caracteres_control(const QString& texto) { return unir_lineas(texto, es_caracter_control); }

QString texto_de_mensaje(const QString& texto)
{
    QString t = texto;
    // LF is kept below, so the one in a CR LF would still break the line. As a lone CR the pair
    // becomes a blank like other separators.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return unir_lineas(t, [](QChar c) { return c != u'\n' && es_separador(c); });
}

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

QString nombre_mes(int mes) { return mes >= 1 && mes <= 12 ? nombres_meses()[mes - 1] : QString(); }

QString fecha_bd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString fecha_hora_bd(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString traducir(const QString& texto) { return texto; }

} // namespace velmora

/*
 * Turns amounts and dates into Spanish text and back, and escapes or shortens text for SQL
 * patterns, HTML and messages. Cent rounding meets in a_centimos, whose plain decimal text the
 * amount formatters regroup and redondear_centimos turns back into a double. Reading meets in
 * leer_numero, on which the box converters and the QVariant form rely. Readers report bad input
 * with an empty optional or an invalid date, and convertir also shows a message. The helpers keep
 * no changing state, so calls may come in any order.
 */
#include "core/formatos.h"

#include "core/meses.h"
#include "core/servicios.h"

#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace velmora {

namespace {

// The value rounded to cents as a plain decimal text ("-1234.50"), worked out on
// its shortest decimal form (15 significant digits), so that 1.005 is the 1.005
// that was typed and not the binary 1.00499999...
QString a_centimos(double valor, bool mitad_par)
{
    if (!std::isfinite(valor)) return QString::number(valor);
    const bool negativo = valor < 0;
    const double a = std::fabs(valor);
    // Digits before the point count towards the 15 significant ones. The lower limit of 3 decimals
    // guarantees that resto has a digit to look at, and even the largest double, 309 digits and 3
    // decimals, fits in buf.
    const int enteras = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    const int decimales = std::clamp(15 - enteras, 3, 40);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimales, a);
    const QString s = QString::fromLatin1(buf);
    const int punto = s.indexOf(u'.');
    // For 1.005 the text is "1.00500000000000": digitos becomes "100" and resto "500000000000".
    QString digitos = s.left(punto) + s.mid(punto + 1, 2);   // whole cents
    const QString resto = s.mid(punto + 3);

    bool subir = false;
    if (resto[0] > u'5') subir = true;
    else if (resto[0] == u'5') {
        // A 5 followed only by zeros is a true half: 1.005 goes up to 1.01, but with mitad_par it
        // stays at 1.00 because its last digit, 0, is even. Anything after the 5 rounds up in both
        // modes.
        const bool exacto = resto.mid(1).count(u'0') == resto.size() - 1;
        subir = !exacto || !mitad_par || (digitos.back().digitValue() % 2 == 1);
    }
    if (subir) {
        // The carry runs leftwards through the nines: 9.999 has "999", which becomes "000" and
        // then "1000", that is 10.00.
        int i = digitos.size() - 1;
        while (i >= 0 && digitos[i] == u'9') digitos[i--] = u'0';
        if (i < 0) digitos.prepend(u'1');
        else digitos[i] = QChar(u'0' + digitos[i].digitValue() + 1);
    }
    while (digitos.size() < 3) digitos.prepend(u'0');
    while (digitos.size() > 3 && digitos[0] == u'0') digitos.remove(0, 1);
    // -0.004 rounds to zero and must come out as "0.00", without a minus sign.
    const bool cero = digitos.count(u'0') == digitos.size();
    return (negativo && !cero ? QStringLiteral("-") : QString())
        + digitos.left(digitos.size() - 2) + u'.' + digitos.right(2);
}

// "1234567" -> "1.234.567"; "999" stays.
QString agrupar_miles(const QString& entero)
{
    QString r;
    const int n = entero.size();
    for (int i = 0; i < n; ++i) {
        // A point goes in where the digits still to come are a multiple of three, except before
        // the first: in "1234567" that is at i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0) r += u'.';
        r += entero[i];
    }
    return r;
}

std::optional<double> numero_de_variante(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        // The Spanish reading goes first, so the text "1.234" is 1234. Only a text it rejects,
        // such as "1234.5", is tried with a decimal point.
        const QString t = v.toString();
        if (const auto n = leer_numero(t)) return n;
        bool ok = false;
        const double d = t.trimmed().toDouble(&ok);   // a stored "1234.5"
        if (ok) return d;
        return std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// Shared by the entry-box and the text forms: nothing when the text is not a number.
std::optional<double> convertir(QString& texto)
{
    if (texto.isEmpty()) {
        texto = QStringLiteral("0");
        return 0.0;
    }
    const auto n = leer_numero(texto);
    if (!n) {
        mensaje(QStringLiteral("Ocurrió un Error: No coinciden los tipos"), Botones::Aceptar, Icono::Ninguno);
        return std::nullopt;
    }
    // Amounts are held to the single-precision range although they travel as double; beyond it the
    // user gets the overflow message and the caller no value.
    if (std::fabs(*n) > FLT_MAX) {
        mensaje(QStringLiteral("Ocurrió un Error: Desbordamiento"), Botones::Aceptar, Icono::Ninguno);
        return std::nullopt;
    }
    return n;
}

double redondear(QString& texto)
{
    if (texto.isEmpty()) {
        texto = QStringLiteral("0");
        return 0;
    }
    // Unlike convertir, this shows no message: a text that is not a number gives 0 and stays as
    // typed.
    const auto n = leer_numero(texto);
    return n ? std::nearbyint(*n) : 0;   // the default rounding mode: half to even
}

const char16_t* const dias_semana[7] = {u"lunes", u"martes", u"miércoles", u"jueves",
                                        u"viernes", u"sábado", u"domingo"};

} // namespace

// --- amounts -------------------------------------------------------------------

QString formato_importe(double valor)
{
    const QString s = a_centimos(valor, false);
    // An infinity or NaN has no point to split at, so its text goes out as it is.
    if (!std::isfinite(valor)) return s;
    const bool negativo = s.startsWith(u'-');
    const int punto = s.indexOf(u'.');
    const QString entero = s.mid(negativo ? 1 : 0, punto - (negativo ? 1 : 0));
    return (negativo ? QStringLiteral("-") : QString()) + agrupar_miles(entero) + u',' + s.mid(punto + 1);
}

QString formato_importe(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid()) return QString();
    if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty()) return QString();
    const auto n = numero_de_variante(valor);
    // A text that cannot be read as a number is shown unchanged rather than lost.
    return n ? formato_importe(*n) : valor.toString();
}

QString formato_numero(double valor)
{
    QString s = a_centimos(valor, false);
    if (!std::isfinite(valor)) return s;
    while (s.endsWith(u'0')) s.chop(1);
    // The zeros stop at the point, so 1250.00 becomes "1250." and then "1250", keeping the zero of
    // the whole part.
    if (s.endsWith(u'.')) s.chop(1);
    return s.replace(u'.', u',');
}

std::optional<double> leer_numero(const QString& texto)
{
    // Either groups of exactly three digits or no points at all: "1.100" is 1100, while "1.10" and
    // "1.1000" are rejected. Both parts may be empty for the pattern, so ",5" and "12," pass, and
    // a lone sign or comma is refused below.
    static const QRegularExpression patron(QStringLiteral(
        "^\\s*([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?\\s*$"));
    const auto m = patron.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    QString entero = m.captured(2);
    const QString decimales = m.captured(3);
    if (entero.isEmpty() && decimales.isEmpty()) return std::nullopt;
    entero.remove(u'.');
    const QString c = m.captured(1) + (entero.isEmpty() ? QStringLiteral("0") : entero)
        + (decimales.isEmpty() ? QString() : u'.' + decimales);
    bool ok = false;
    const double d = c.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> convertir_numero(QString& texto) { return convertir(texto); }

double redondear_numero(QString& texto) { return redondear(texto); }

double redondear_centimos(double valor, bool mitad_par)
{
    if (!std::isfinite(valor)) return valor;
    // Going through the text keeps the result equal to what formato_importe shows for the same
    // value when mitad_par is false.
    return a_centimos(valor, mitad_par).toDouble();
}

// --- dates -----------------------------------------------------------------------

QString formato_fecha(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate leer_fecha(const QString& texto)
{
    // "/" or "-", the same both times; a two-digit year falls in 1930-2029.
    static const QRegularExpression patron(
        QStringLiteral("^\\s*(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{4}|\\d{2})\\s*$"));
    const auto m = patron.match(texto);
    if (!m.hasMatch()) return QDate();
    int anio = m.captured(4).toInt();
    // "29" gives 2029 and "30" gives 1930. QDate itself turns an impossible day such as 31/02 into
    // an invalid date.
    if (m.captured(4).size() == 2) anio += anio < 30 ? 2000 : 1900;
    return QDate(anio, m.captured(3).toInt(), m.captured(1).toInt());
}

QString formato_fecha_ymd(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QDate fecha_serie(int anio, int mes, int dia)
{
    // Months are counted from year 0, and the division rounds down for negative counts too, so the
    // month stays within 1 to 12. (2025, 0, 1) counts 24299 months: year 2024, month 12.
    const int meses = anio * 12 + (mes - 1);
    const int a = meses >= 0 ? meses / 12 : -((11 - meses) / 12);
    const QDate primero(a, meses - a * 12 + 1, 1);
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before.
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
    // The backslash must be doubled first; done later, it would double those just added before %
    // and _. "50%" ends up as "%50\%%".
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

QString escapar_html(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    // One pass over the source, so the & of an entity just written is not escaped again.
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
    // A character outside the basic plane takes two units; cutting between them would leave half a
    // character, so the cut moves one back. The "…" comes on top of `largo`.
    if (corte > 0 && texto[corte - 1].isHighSurrogate()) --corte;
    return texto.left(corte) + QStringLiteral("…");
}

QString traducir(const QString& texto) { return texto; }

} // namespace velmora

#include "data/dinero.h"

#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora {

namespace {

// A Spanish number: sign, whole part (grouped by dots in threes, or not grouped),
// decimals after a comma, and a power of ten ("1e20", "2,5E-3") as the system's
// conversion reads it.
const QRegularExpression& patron_numero()
{
    static const QRegularExpression patron(
        QStringLiteral("^\\s*([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?(?:[eE]([+-]?\\d+))?\\s*$"));
    return patron;
}

bool en_rango(__int128 c) { return c >= -kMaximoCentimos && c <= kMaximoCentimos; }

// a / b rounded half away from zero (b > 0).
__int128 dividir_redondeando(__int128 a, __int128 b)
{
    const bool negativo = a < 0;
    const __int128 m = negativo ? -a : a;
    const __int128 q = (m + b / 2) / b;
    return negativo ? -q : q;
}

// The value rounded to cents as a plain decimal text ("-1234.50"), worked out on
// its shortest decimal form (15 significant digits), so that 1.005 is the 1.005
// that was typed and not the binary 1.00499999...
QString a_centimos(double valor, bool mitad_par)
{
    if (!std::isfinite(valor)) return QString::number(valor);
    const bool negativo = valor < 0;
    const double a = std::fabs(valor);
    const int enteras = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    const int decimales = std::clamp(15 - enteras, 3, 40);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimales, a);
    const QString s = QString::fromLatin1(buf);
    const int punto = s.indexOf(u'.');
    QString digitos = s.left(punto) + s.mid(punto + 1, 2); // whole cents
    const QString resto = s.mid(punto + 3);

    bool subir = false;
    if (resto[0] > u'5') subir = true;
    else if (resto[0] == u'5') {
        const bool exacto = resto.mid(1).count(u'0') == resto.size() - 1;
        subir = !exacto || !mitad_par || (digitos.back().digitValue() % 2 == 1);
    }
    if (subir) {
        int i = digitos.size() - 1;
        while (i >= 0 && digitos[i] == u'9') digitos[i--] = u'0';
        if (i < 0) digitos.prepend(u'1');
        else digitos[i] = QChar(u'0' + digitos[i].digitValue() + 1);
    }
    while (digitos.size() < 3) digitos.prepend(u'0');
    while (digitos.size() > 3 && digitos[0] == u'0') digitos.remove(0, 1);
    const bool cero = digitos.count(u'0') == digitos.size();
    return (negativo && !cero ? QStringLiteral("-") : QString()) + digitos.left(digitos.size() - 2) + u'.'
           + digitos.right(2);
}

// The value in whole cents without the text's road, when it is below a thousand
// million and lies clear of half a cent: the rounding on the 15 significant digits
// then moves it less than a thousandth of a cent, and llround agrees with a_centimos.
// Stored amounts (whole cents up to the binary error) all take this road.
std::optional<qint64> centimos_directos(double valor)
{
    const double a = std::fabs(valor);
    if (!(a < 1e9)) return std::nullopt;
    const double x = a * 100.0;
    if (std::fabs(x - std::floor(x) - 0.5) < 1e-3) return std::nullopt;
    const qint64 c = std::llround(x);
    return valor < 0 ? -c : c;
}

// Cents written out: "-1.234,50" with `miles` '.', "1234,5" with `miles` 0 and
// `sin_ceros` (trailing zeros of the decimals dropped, and the comma with them).
QString escribir_centimos(qint64 c, char miles, bool sin_ceros)
{
    const bool negativo = c < 0;
    const quint64 m = negativo ? 0 - quint64(c) : quint64(c);
    char entero[24];
    const auto fin = std::to_chars(entero, entero + sizeof entero, m / 100).ptr;
    const int n = int(fin - entero);
    char buf[48];
    int k = 0;
    if (negativo) buf[k++] = '-';
    for (int i = 0; i < n; ++i) {
        if (miles && i > 0 && (n - i) % 3 == 0) buf[k++] = miles;
        buf[k++] = entero[i];
    }
    const int decimos = int(m % 100) / 10, centesimos = int(m % 10);
    if (!sin_ceros || decimos || centesimos) {
        buf[k++] = ',';
        buf[k++] = char('0' + decimos);
        if (!sin_ceros || centesimos) buf[k++] = char('0' + centesimos);
    }
    return QString::fromLatin1(buf, k);
}

// "1234567" -> "1.234.567"; "999" stays.
QString agrupar_miles(const QString& entero)
{
    QString r;
    const int n = entero.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += u'.';
        r += entero[i];
    }
    return r;
}

std::optional<double> numero_de_variante(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (const auto n = leer_numero(t)) return n;
        bool ok = false;
        const double d = t.trimmed().toDouble(&ok); // a stored "1234.5"
        if (ok) return d;
        return std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

double redondear(QString& texto)
{
    if (texto.isEmpty()) {
        texto = QStringLiteral("0");
        return 0;
    }
    const auto n = leer_numero(texto);
    return n ? std::nearbyint(*n) : 0; // the default rounding mode: half to even
}

} // namespace

// --- range ---------------------------------------------------------------------------------------

QString ImporteGrande::motivo() const
{
    QString que;
    switch (causa_) {
    case Causa::Importe:
        que = campo_.isEmpty() ? QStringLiteral("El importe") : QStringLiteral("El importe de '%1'").arg(campo_);
        break;
    case Causa::Porcentaje:
        que = campo_.isEmpty() ? QStringLiteral("El porcentaje") : QStringLiteral("El porcentaje de '%1'").arg(campo_);
        break;
    case Causa::PrecioCliente:
        que = campo_.isEmpty() ? QStringLiteral("El precio para el cliente")
                               : QStringLiteral("El precio para el cliente que resulta de '%1'").arg(campo_);
        break;
    }
    return que
           + QStringLiteral(" es demasiado grande: no puede pasar de %1.")
                 .arg(formato_importe_centimos(kMaximoCentimos));
}

QString ImporteGrande::texto() const { return motivo() + QStringLiteral(" No se ha guardado nada."); }

void rechazar_importe(const QString& campo) { throw ImporteGrande(campo); }

// --- reading ---------------------------------------------------------------------------------------

namespace {

// A typed number's parts: its sign, its whole digits (group points removed), its
// decimals and its power of ten.
struct PartesNumero {
    bool negativo;
    QString entero;
    QString decimales;
    QString exponente; // empty: none
};

std::optional<PartesNumero> partes_numero(const QString& texto)
{
    const auto m = patron_numero().match(texto);
    if (!m.hasMatch()) return std::nullopt;
    PartesNumero p{m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3), m.captured(4)};
    if (p.entero.isEmpty() && p.decimales.isEmpty()) return std::nullopt;
    p.entero.remove(u'.');
    return p;
}

// The power of ten moved into the digits: "1,5e3" gives 1500 and "25e-3" 0,025, so that
// cents are read from digits whatever the form. Digits too many for the range are left
// for the caller's check; a power past any amount keeps enough of them to fail it.
void aplicar_exponente(PartesNumero& p)
{
    if (p.exponente.isEmpty()) return;
    QString cifras = p.entero + p.decimales;
    const bool cero = cifras.count(u'0') == cifras.size();
    bool ok = false;
    qint64 e = p.exponente.toLongLong(&ok);
    if (!ok) e = p.exponente.startsWith(u'-') ? -100'000 : 100'000; // past any qint64 exponent typed
    p.exponente.clear();
    if (cero) {
        p.entero = QStringLiteral("0");
        p.decimales.clear();
        return;
    }
    // Where the comma lies among `cifras`, kept within a few digits past either end.
    const qint64 coma = std::clamp<qint64>(p.entero.size() + e, -4, cifras.size() + 20);
    if (coma <= 0) {
        p.entero.clear();
        p.decimales = QString(int(-coma), u'0') + cifras;
    } else if (coma >= cifras.size()) {
        p.entero = cifras + QString(int(coma - cifras.size()), u'0');
        p.decimales.clear();
    } else {
        p.entero = cifras.left(int(coma));
        p.decimales = cifras.mid(int(coma));
    }
}

} // namespace

std::optional<Centimos> leer_centimos(const QString& texto)
{
    auto p = partes_numero(texto);
    if (!p) return std::nullopt;
    aplicar_exponente(*p);
    QString entero = p->entero;
    const QString& decimales = p->decimales;
    while (entero.size() > 1 && entero.front() == u'0') entero.remove(0, 1);
    // More whole digits than the range holds: refused before any arithmetic.
    if (entero.size() > 13) throw ImporteGrande();
    __int128 c = entero.isEmpty() ? 0 : __int128(entero.toLongLong()) * 100;
    if (!decimales.isEmpty()) c += decimales.at(0).digitValue() * 10;
    if (decimales.size() > 1) c += decimales.at(1).digitValue();
    if (decimales.size() > 2 && decimales.at(2).digitValue() >= 5) c += 1;
    if (!en_rango(c)) throw ImporteGrande();
    return static_cast<Centimos>(p->negativo ? -c : c);
}

Centimos importe_caja(const QString& texto, const QString& campo)
{
    try {
        return leer_centimos(texto).value_or(0);
    } catch (const ImporteGrande&) {
        rechazar_importe(campo);
    }
}

// --- arithmetic ----------------------------------------------------------------------------------

namespace {

// A finite double as m × 10^e exactly, m from its shortest decimal digits (17 at most),
// so that 2.3 is 23 × 10^-1 and not the binary 2.2999...
struct Decimal {
    __int128 m;
    int e;
};

Decimal decimal_de(double x)
{
    char buf[64] = {};
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific);
    *r.ptr = '\0'; // to_chars writes no terminator; the exponent is read with atoi
    const std::string_view s(buf, r.ptr - buf);
    const size_t e = s.find('e');
    Decimal d{0, 0};
    int cifras = 0;
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') {
            d.m = d.m * 10 + (s[i] - '0');
            ++cifras;
        }
    if (s.front() == '-') d.m = -d.m;
    d.e = std::atoi(buf + e + 1) - (cifras - 1);
    return d;
}

// Beyond any amount in the range at the scales used here (10^15 cents × 10^22).
constexpr __int128 kTope = __int128(1'000'000'000'000'000'000) * 10'000'000'000'000'000'000ULL; // 10^37

// m × 10^n for n >= 0; nothing past kTope.
std::optional<__int128> por_potencia(__int128 m, int n)
{
    for (int i = 0; i < n; ++i) {
        m *= 10;
        if (m > kTope || m < -kTope) return std::nullopt;
    }
    return m;
}

// n / 10^d rounded to a whole number, half away from zero or half to even.
__int128 dividir_potencia(__int128 n, int d, bool mitad_par)
{
    if (d <= 0) return n;
    if (d >= 38) return 0; // |n| < 10^38: less than half a unit
    __int128 div = 1;
    for (int i = 0; i < d; ++i) div *= 10;
    if (!mitad_par) return dividir_redondeando(n, div);
    const bool negativo = n < 0;
    const __int128 m = negativo ? -n : n;
    __int128 q = m / div;
    const __int128 resto = m % div;
    if (resto * 2 > div || (resto * 2 == div && q % 2 == 1)) ++q;
    return negativo ? -q : q;
}

} // namespace

Centimos porcentaje_de(Centimos base, double porcentaje, const QString& campo)
{
    // A percentage that could not be typed as an amount is what passed the range, not the result.
    const auto rechazar = [&] {
        throw ImporteGrande(campo, std::isfinite(porcentaje) && std::fabs(porcentaje) <= importe_de(kMaximoCentimos)
                                       ? ImporteGrande::Causa::Importe
                                       : ImporteGrande::Causa::Porcentaje);
    };
    if (!std::isfinite(porcentaje)) rechazar();
    if (base == 0 || porcentaje == 0) return 0;
    const Decimal p = decimal_de(porcentaje);
    // porcentaje = m × 10^e; the result takes another / 100.
    const int escala = p.e - 2;
    __int128 c = __int128(base) * p.m; // below 2^47 * 2^57
    if (escala >= 0) {
        const auto r = por_potencia(c, escala);
        if (!r) rechazar();
        c = *r;
    } else {
        c = dividir_potencia(c, -escala, false);
    }
    if (!en_rango(c)) rechazar();
    return static_cast<Centimos>(c);
}

namespace {

// The client price, nothing when it passes the range.
std::optional<Centimos> precio_cliente_exacto(double precio, double comision, bool mitad_par)
{
    if (!std::isfinite(precio) || !std::isfinite(comision) || precio == 0) return 0;
    if (std::fabs(precio) > 1e13 || std::fabs(comision) > 1e20) return std::nullopt;
    const Decimal p = decimal_de(precio);
    const Decimal c = comision == 0 ? Decimal{0, 0} : decimal_de(comision);
    // In cents: precio × 100 + precio × comision = p.m × 10^(p.e + 2) + p.m × c.m × 10^(p.e + c.e),
    // both as whole multiples of 10^exponente cents. Digits below 10^-22 of a cent, which
    // no typed amount holds, are rounded off first so that the terms stay within 128
    // bits; a term past kTope is then past the range.
    const int exponente = std::clamp(std::min(p.e + 2, p.e + c.e), -22, 0);
    auto termino = [exponente](__int128 m, int e) -> std::optional<__int128> {
        if (e >= exponente) return por_potencia(m, e - exponente);
        return dividir_potencia(m, exponente - e, false);
    };
    const auto a = termino(p.m, p.e + 2);         // at most 10^15 cents × 10^22
    const auto b = termino(p.m * c.m, p.e + c.e); // p.m × c.m is below 10^34
    if (!a || !b) return std::nullopt;
    const __int128 total = dividir_potencia(*a + *b, -exponente, mitad_par);
    if (total > kMaximoCentimos || total < -kMaximoCentimos) return std::nullopt;
    return static_cast<Centimos>(total);
}

} // namespace

Centimos precio_cliente(double precio, double comision, bool mitad_par)
{
    if (const auto c = precio_cliente_exacto(precio, comision, mitad_par)) return *c;
    // Past the range, with the sign of precio × (100 + comision).
    return (precio > 0) == (comision > -100) ? kMaximoCentimos : -kMaximoCentimos;
}

bool precio_cliente_en_rango(double precio, double comision)
{
    return precio_cliente_exacto(precio, comision, true).has_value();
}

Centimos sumar(Centimos a, Centimos b, const QString& campo)
{
    const __int128 c = __int128(a) + b;
    if (!en_rango(c)) rechazar_importe(campo);
    return static_cast<Centimos>(c);
}

// --- stored values -----------------------------------------------------------------------------

double importe_de(Centimos c) { return static_cast<double>(c) / 100.0; }

Centimos centimos_de(double euros)
{
    if (!std::isfinite(euros)) return 0;
    const double x = euros * 100.0;
    if (x >= double(kMaximoCentimos)) return kMaximoCentimos;
    if (x <= -double(kMaximoCentimos)) return -kMaximoCentimos;
    if (const auto c = centimos_directos(euros)) return *c;
    return a_centimos(euros, false).remove(u'.').toLongLong();
}

QString formato_importe_centimos(Centimos c) { return escribir_centimos(c, '.', false); }

QString texto_centimos(Centimos c) { return escribir_centimos(c, 0, true); }

// --- formats ---------------------------------------------------------------------------------

QString formato_importe(double valor)
{
    if (const auto c = centimos_directos(valor)) return escribir_centimos(*c, '.', false);
    const QString s = a_centimos(valor, false);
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
    return n ? formato_importe(*n) : valor.toString();
}

QString formato_numero(double valor)
{
    if (const auto c = centimos_directos(valor)) return escribir_centimos(*c, 0, true);
    QString s = a_centimos(valor, false);
    if (!std::isfinite(valor)) return s;
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s.replace(u'.', u',');
}

std::optional<double> leer_numero(const QString& texto)
{
    const auto p = partes_numero(texto);
    if (!p) return std::nullopt;
    const QString c = (p->negativo ? QStringLiteral("-") : QString())
                      + (p->entero.isEmpty() ? QStringLiteral("0") : p->entero)
                      + (p->decimales.isEmpty() ? QString() : u'.' + p->decimales)
                      + (p->exponente.isEmpty() ? QString() : u'e' + p->exponente);
    bool ok = false;
    const double d = c.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

double numero_tecleado(QString& texto)
{
    if (texto.isEmpty()) {
        texto = QStringLiteral("0");
        return 0.0;
    }
    const auto n = leer_numero(texto);
    if (!n) throw NumeroNoValido(QStringLiteral("Ocurrió un Error: No coinciden los tipos"));
    if (std::fabs(*n) > FLT_MAX) throw NumeroNoValido(QStringLiteral("Ocurrió un Error: Desbordamiento"));
    return *n;
}

// The range as the payment screens read it, before any other refusal: a number past
// it is told so in every box alike, whatever its form ("1e20" included).
double importe_tecleado(QString& texto, const QString& campo, ImporteGrande::Causa causa)
{
    std::optional<Centimos> c;
    try {
        c = leer_centimos(texto);
    } catch (const ImporteGrande&) {
        throw ImporteGrande(campo, causa);
    }
    const double n = numero_tecleado(texto);
    if (!c) return n;
    return importe_de(*c); // whole cents, as the payment screens store them
}

double redondear_numero(QString& texto) { return redondear(texto); }

double redondear_centimos(double valor, bool mitad_par)
{
    if (!std::isfinite(valor)) return valor;
    // Clear of half a cent either rounding gives these cents, and the division the double
    // nearest them, as their text reads back.
    if (const auto c = centimos_directos(valor)) return double(*c) / 100.0;
    return a_centimos(valor, mitad_par).toDouble();
}

} // namespace velmora

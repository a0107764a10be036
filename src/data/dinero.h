#pragma once
// Money: amounts are whole cents in the program and REAL euros in the database. One
// reading of a typed amount (from its digits, half away from zero), one percentage,
// checked sums, and the Spanish formats ("1.234,56", "1270,5"). An amount beyond
// the range (999.999.999.999,99, exact as a REAL) is refused, never wrapped.

#include <QString>
#include <QVariant>
#include <exception>
#include <optional>

namespace velmora {

using Centimos = qint64;

// The largest amount held, in cents, either sign.
inline constexpr Centimos kMaximoCentimos = 99'999'999'999'999;

// An amount, a percentage of one or a sum beyond kMaximoCentimos. `campo` names the
// box or result it belongs to (may be empty); `causa` says what passed the range.
class ImporteGrande : public std::exception {
public:
    enum class Causa {
        Importe,       // the amount of `campo` (typed, or worked out)
        Porcentaje,    // the percentage typed in `campo`
        PrecioCliente, // the client's price that the commission of `campo` gives
    };
    explicit ImporteGrande(QString campo = {}, Causa causa = Causa::Importe) : campo_(std::move(campo)), causa_(causa)
    {}
    const QString& campo() const { return campo_; }
    // "El importe de 'Pago Luz' es demasiado grande: no puede pasar de 999.999.999.999,99."
    QString motivo() const;
    // The refusal of a save: the reason and "No se ha guardado nada."
    QString texto() const;
    const char* what() const noexcept override { return "importe fuera de rango"; }

private:
    QString campo_;
    Causa causa_;
};

// The same error for another box, keeping nothing else.
[[noreturn]] void rechazar_importe(const QString& campo);

// A typed text that is not a number, or one past what a box's number holds: the
// sentence the screen shows ("Ocurrió un Error: No coinciden los tipos").
class NumeroNoValido : public std::exception {
public:
    explicit NumeroNoValido(QString texto) : texto_(std::move(texto)) {}
    const QString& texto() const { return texto_; }
    const char* what() const noexcept override { return "numero no valido"; }

private:
    QString texto_;
};

// --- reading -----------------------------------------------------------------------------
// Cents of a typed Spanish amount ("1.050,55", "1050,5", "-3", ",5", "1,5e3"), rounded half away
// from zero on the typed digits ("1,005" is 1,01); nothing when the text is not a
// number (an empty text included). Throws ImporteGrande (without a box name) when the
// number is beyond the range.
std::optional<Centimos> leer_centimos(const QString& texto);
// A box's amount as the screens read it: empty or not a number counts as 0; beyond
// the range throws ImporteGrande naming `campo`.
Centimos importe_caja(const QString& texto, const QString& campo);

// --- arithmetic ----------------------------------------------------------------------------
// `porcentaje` % of `base`, rounded half away from zero to cents; the percentage is taken
// at its shortest decimal form (2.3 is 2,3, not 2,2999...). Throws ImporteGrande naming
// `campo` when the result is beyond the range: its cause is the percentage when that is
// itself beyond the range, else the amount.
Centimos porcentaje_de(Centimos base, double porcentaje, const QString& campo = {});
// A property's client price in cents: precio + precio × comision / 100, worked out exactly
// on both values' shortest decimal forms and rounded once, a half to the even cent (or
// away from zero when `mitad_par` is false). Not finite gives 0; beyond the range the
// range's end. Every screen, list and query (SQL precio_cliente()) takes the price from here.
Centimos precio_cliente(double precio, double comision, bool mitad_par = true);
// Whether that price lies within the range (a commission that passes it is refused).
bool precio_cliente_en_rango(double precio, double comision);
// a + b; throws ImporteGrande naming `campo` when the sum is beyond the range.
Centimos sumar(Centimos a, Centimos b, const QString& campo = {});

// --- stored values ---------------------------------------------------------------------------
double importe_de(Centimos c); // for a REAL column
// Cents of a stored REAL, rounded on its shortest decimal form (0.285 is 0,29); not
// finite is 0, beyond the range the range's end.
Centimos centimos_de(double euros);

// --- formats ---------------------------------------------------------------------------------
// "1.234,56": two decimals, thousands grouped from four digits; "-5,00"; "0,00".
QString formato_importe(double valor);
QString formato_importe_centimos(Centimos c);
// As above for a number or a text holding one; an empty text or Null gives "".
QString formato_importe(const QVariant& valor);
// A plain number: up to two decimals without trailing zeros ("577,5", "1250").
QString formato_numero(double valor);
QString texto_centimos(Centimos c); // the same for cents ("1270,5", "-0,01", "850")

// --- numbers typed ---------------------------------------------------------------------------
// Reads a Spanish number ("1.100,00", "12,5", "-3", "12,", "1e20"); nothing when it is not one.
std::optional<double> leer_numero(const QString& texto);
// Amount typed in a box: an empty text becomes "0" and gives 0; a text that is not a
// number throws NumeroNoValido ("Ocurrió un Error: " and the reason). (The screens'
// readers, which show that sentence, are in core/controles.h.)
double numero_tecleado(QString& texto);
// An amount typed in a box that stores it: past the range throws ImporteGrande naming
// `campo` with `causa` (before any other refusal); else as numero_tecleado, rounded to
// whole cents as leer_centimos reads them ("12,345" is 12,35).
double importe_tecleado(QString& texto, const QString& campo, ImporteGrande::Causa causa);
// Whole number, half to even (2,5 -> 2; 3,5 -> 4); empty becomes 0; not a number gives 0.
double redondear_numero(QString& texto);
// Amount rounded to cents: half away from zero, or half to even when asked.
double redondear_centimos(double valor, bool mitad_par = false);

} // namespace velmora

// Money: typed amounts read from their digits, percentages and sums in cents, the
// range, stored REALs and the Spanish formats.
#include "data/dinero.h"
#include "support/tabla_importes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Runs tables of typed texts, percentages and stored doubles through the money functions and
// compares the results as whole cents. Text that is not a number comes back as an empty optional
// or a NumeroNoValido, while a value past the range raises ImporteGrande, whose field and cause
// make up the sentence shown. Functions that read stored values or work out a client's price clip
// to the range's end instead of throwing. The tests share no state, so their order does not
// matter.
TEST(Dinero, LeeLosImportesTecleadosDeSusCifras)
{
    for (const ImporteTecleado& k : kImportesTecleados) {
        const std::optional<Centimos> c = leer_centimos(QString::fromUtf8(k.texto));
        // value_or(0) makes refused text and a real zero look alike here; the table below tells
        // them apart.
        EXPECT_EQ(c.value_or(0), k.centimos) << k.texto;
    }
    const struct {
        const char* texto;
        // Halves round away from zero on the written digits: \"-1,005\" is -100.5 cents and gives
        // -101, whereas a binary double of 1.005 lies slightly below it and would give 100.
        // \"1.2\" is refused because a dot groups thousands and is not a decimal mark.
        std::optional<Centimos> c;
    } casos[] = {{"0,295", 30},
                 {"-1,005", -101},
                 {"2,675", 268},
                 {"0,0049999", 0},
                 {" 7,1 ", 710},
                 {",5", 50},
                 {"+7", 700},
                 {"000012,5", 1250},
                 {"", std::nullopt},
                 {"1.2", std::nullopt},
                 {"12,5a", std::nullopt},
                 {"-", std::nullopt},
                 // A power of ten, as the system's conversion reads it, from the digits.
                 {"1e5", 10000000},
                 {"1,5E3", 150000},
                 {"-25e-3", -3},
                 {"1,005e0", 101},
                 {"1e-9", 0},
                 {"0e99999999999999999999", 0},
                 {"e5", std::nullopt},
                 {"1e", std::nullopt},
                 {"1e+2", 10000}};
    for (const auto& k : casos) EXPECT_EQ(leer_centimos(QString::fromUtf8(k.texto)), k.c) << k.texto;
    // leer_numero applies no money range: 1e20 is returned, although leer_centimos already throws
    // at 1e13.
    EXPECT_EQ(leer_numero("1e20"), 1e20);
    EXPECT_EQ(leer_numero("-2,5e-1"), -0.25);
}

TEST(Dinero, UnImporteFueraDelRangoSeRechazaNombrandoLaCaja)
{
    for (const char* t : kImportesEnormes) {
        EXPECT_THROW(leer_centimos(QString::fromUtf8(t)), ImporteGrande) << t;
        try {
            importe_caja(QString::fromUtf8(t), "Pago Luz");
            // Reached when nothing was thrown; without it a missing refusal would pass unnoticed.
            ADD_FAILURE() << t;
        } catch (const ImporteGrande& e) {
            EXPECT_EQ(e.campo(), "Pago Luz");
            EXPECT_EQ(e.texto(), "El importe de 'Pago Luz' es demasiado grande: no puede pasar de "
                                 "999.999.999.999,99. No se ha guardado nada.");
        }
    }
    // The range is symmetric, and this is one cent below its lower end.
    EXPECT_THROW(leer_centimos("-1.000.000.000.000"), ImporteGrande);
    // Size is judged after the exponent is applied, so 0,0001e17 counts as 1e13. The long exponent
    // does not fit a 64-bit integer and must still end as out of range, not as unreadable text.
    for (const char* t : {"1e13", "-1e13", "1e99999999999999999999", "0,0001e17"})
        EXPECT_THROW(leer_centimos(t), ImporteGrande) << t;
    // Moving the comma eleven places gives 999999999999,99, exactly the limit, which is still
    // accepted.
    EXPECT_EQ(leer_centimos("9,9999999999999e11"), kMaximoCentimos);
    // Half a cent over the edge rounds beyond it.
    EXPECT_THROW(leer_centimos("999999999999,995"), ImporteGrande);
    // For a box, empty or unreadable text counts as 0, where leer_centimos returns no value; being
    // out of range is what makes it throw.
    EXPECT_EQ(importe_caja("", "Fianza"), 0);
    EXPECT_EQ(importe_caja("abc", "Fianza"), 0);
}

TEST(Dinero, PorcentajeRedondeadoComoLosImportes)
{
    for (const PorcentajeTecleado& k : kPorcentajesTecleados) {
        // Both optionals are dereferenced unchecked, so each row of the shared table must hold
        // readable numbers.
        const Centimos base = *leer_centimos(QString::fromUtf8(k.base));
        const double p = *leer_numero(QString::fromUtf8(k.porcentaje));
        EXPECT_EQ(porcentaje_de(base, p), k.centimos) << k.base << " " << k.porcentaje;
        // Negating the base must negate the result exactly, which holds because halves round away
        // from zero on both sides.
        EXPECT_EQ(porcentaje_de(-base, p), -k.centimos) << k.base << " " << k.porcentaje;
    }
    // A zero base gives 0 even with a percentage far past the range, while a base of one cent with
    // 1e20 throws.
    EXPECT_EQ(porcentaje_de(0, 1e300), 0);
    EXPECT_EQ(porcentaje_de(100000, 1e-300), 0);
    EXPECT_EQ(porcentaje_de(85000, -15), -12750);
    // Percentages over 100 are valid: 100 cents times 1,000,000 over 100 is 1,000,000 cents.
    EXPECT_EQ(porcentaje_de(100, 1e6), 1000000);
    EXPECT_THROW(porcentaje_de(1500, 999999999999999.0, "Retención"), ImporteGrande);
    EXPECT_THROW(porcentaje_de(1, 1e20), ImporteGrande);
    EXPECT_THROW(porcentaje_de(1, std::numeric_limits<double>::infinity()), ImporteGrande);
}

// A percentage refused names its real cause: the percentage itself when it is past the
// range, else the amount it gives.
TEST(Dinero, UnPorcentajeRechazadoNombraSuCausa)
{
    struct Caso {
        Centimos base;
        double porcentaje;
        // A null pointer marks a row that must be accepted.
        const char* texto;
    };
    const char* const importe = "El importe de 'IVA' es demasiado grande: no puede pasar de 999.999.999.999,99. "
                                "No se ha guardado nada.";
    const char* const porcentaje = "El porcentaje de 'IVA' es demasiado grande: no puede pasar de "
                                   "999.999.999.999,99. No se ha guardado nada.";
    // In the second row the percentage is within range, but 200000 x 1e11 / 100 is 2e14 cents,
    // about twice the limit, so the amount is blamed. Infinity and NaN count as a percentage out
    // of range.
    const Caso casos[] = {{kMaximoCentimos, 101, importe},
                          {200000, 1e11, importe},
                          {1, 999999999999.99, nullptr}, // the range's end of a cent: 100.000.000,00
                          {1500, 999999999999999.0, porcentaje},
                          {1, 1e20, porcentaje},
                          {-1, -1e20, porcentaje},
                          {1, std::numeric_limits<double>::infinity(), porcentaje},
                          {1, std::numeric_limits<double>::quiet_NaN(), porcentaje}};
    for (const Caso& c : casos) {
        try {
            porcentaje_de(c.base, c.porcentaje, "IVA");
            EXPECT_EQ(c.texto, nullptr) << c.base << " " << c.porcentaje;
        } catch (const ImporteGrande& e) {
            // A null texto becomes an empty string, so an unexpected refusal fails as a mismatch
            // instead of building a string from a null pointer.
            EXPECT_EQ(e.texto().toStdString(), c.texto ? c.texto : "") << c.base << " " << c.porcentaje;
        }
    }
    // Without a box name the sentence stands alone; the calculator's reason has no save to mention.
    EXPECT_EQ(ImporteGrande({}, ImporteGrande::Causa::Porcentaje).texto(),
              "El porcentaje es demasiado grande: no puede pasar de 999.999.999.999,99. No se ha guardado nada.");
    EXPECT_EQ(ImporteGrande("% Comision Mensual", ImporteGrande::Causa::PrecioCliente).motivo(),
              "El precio para el cliente que resulta de '% Comision Mensual' es demasiado grande: no puede pasar "
              "de 999.999.999.999,99.");
}

TEST(Dinero, PrecioDelClienteRedondeadoUnaVezSobreElTotal)
{
    struct Caso {
        double precio, comision;
        // For 812.50 at 5 the total is 85312.5 cents: par keeps the even 85312 and lejos goes up
        // to 85313. At 0.01 and 50 it is 1.5 cents, and both give 2.
        Centimos par, lejos; // half to even, half away from zero
    };
    const Caso casos[] = {
        {650.30, 15, 74784, 74785}, // 747,845: the total rounded, not the commission alone
        {812.50, 5, 85312, 85313},
        {101.00, 0.5, 10150, 10151},
        {0.01, 50, 2, 2},
        {600, 10, 66000, 66000},
        {333.33, 10, 36666, 36666},
        {100, 0.375, 10038, 10038},
        {-650.30, 15, -74784, -74785},
        {100, -100, 0, 0},
        {1234.5678, 0, 123457, 123457},
        {0.015, 0, 2, 2},
        {0.025, 0, 2, 3},
        {100, 1e-30, 10000, 10000},
        {12000, 10, 1320000, 1320000}, // whole thousands: cents, not tens of euros
        {1e10, 10, 1100000000000, 1100000000000},
    };
    for (const Caso& k : casos) {
        // Half to even is the default; passing false selects half away from zero.
        EXPECT_EQ(precio_cliente(k.precio, k.comision), k.par) << k.precio << " " << k.comision;
        EXPECT_EQ(precio_cliente(k.precio, k.comision, false), k.lejos) << k.precio << " " << k.comision;
    }
    // Past the range its end, with the sign; not a number nothing.
    EXPECT_EQ(precio_cliente(1e20, 10), kMaximoCentimos);
    // The clipped ones are out of range for a card that would store them.
    EXPECT_FALSE(precio_cliente_en_rango(100, 999999999999.99));
    // 999999999999.99 plus 10 per cent is about 1.1e12, over the limit; with no commission, below,
    // it sits exactly on the edge and is in range.
    EXPECT_FALSE(precio_cliente_en_rango(999999999999.99, 10));
    EXPECT_TRUE(precio_cliente_en_rango(999999999999.99, 0));
    EXPECT_TRUE(precio_cliente_en_rango(650.30, 15));
    EXPECT_EQ(precio_cliente(999999999999.99, 10), kMaximoCentimos);
    EXPECT_EQ(precio_cliente(100, 1e25), kMaximoCentimos);
    EXPECT_EQ(precio_cliente(-1e20, 10), -kMaximoCentimos);
    // The sign is that of the result: a hugely negative commission turns a positive price into the
    // negative end.
    EXPECT_EQ(precio_cliente(100, -1e25), -kMaximoCentimos);
    EXPECT_EQ(precio_cliente(std::numeric_limits<double>::quiet_NaN(), 10), 0);
    // An infinite commission gives 0, unlike the finite 1e25 above, which is clipped to the
    // maximum.
    EXPECT_EQ(precio_cliente(100, std::numeric_limits<double>::infinity()), 0);
    // A genuine maximum equals a clipped one, so the returned price alone cannot show that
    // clipping happened; precio_cliente_en_rango answers that.
    EXPECT_EQ(precio_cliente(999999999999.99, 0), kMaximoCentimos);
}

TEST(Dinero, LasSumasNoPasanDelRango)
{
    // The limit itself is a valid sum; one cent more is refused.
    EXPECT_EQ(sumar(kMaximoCentimos - 1, 1), kMaximoCentimos);
    EXPECT_EQ(sumar(-kMaximoCentimos, kMaximoCentimos), 0);
    try {
        sumar(kMaximoCentimos, 1, "Total");
        ADD_FAILURE();
    } catch (const ImporteGrande& e) {
        EXPECT_EQ(e.campo(), "Total");
    }
    EXPECT_THROW(sumar(-kMaximoCentimos, -1), ImporteGrande);
    // Every amount of the range survives a REAL column.
    EXPECT_EQ(centimos_de(importe_de(kMaximoCentimos)), kMaximoCentimos);
    // Fourteen significant digits fit within the fifteen decimal digits a double preserves, so the
    // cents come back unchanged.
    EXPECT_EQ(centimos_de(importe_de(-12345678901234)), -12345678901234);
}

TEST(Dinero, UnRealGuardadoSeLeeEnCentimosDeSuFormaDecimal)
{
    // The double's short decimal form is what gets rounded: 0.285 times 100 in binary falls just
    // under 28.5 and would give 28, but the expected result is 29. Values past the range are
    // clipped here, not thrown.
    const std::pair<double, Centimos> casos[] = {{0.285, 29},
                                                 {1.005, 101},
                                                 {-1.005, -101},
                                                 {2.675, 268},
                                                 {901.01, 90101},
                                                 {0.1 + 0.2, 30},
                                                 {-0.004, 0},
                                                 {1e20, kMaximoCentimos},
                                                 {-1e20, -kMaximoCentimos}};
    for (const auto& [v, c] : casos) EXPECT_EQ(centimos_de(v), c) << v;
    EXPECT_EQ(centimos_de(std::nan("")), 0);
}

TEST(Dinero, FormatosEspanoles)
{
    const struct {
        Centimos c;
        const char* importe;
        // Without thousands dots or trailing zeros: 127050 cents is 1270,5 here and 1.270,50 as an
        // importe.
        const char* texto;
    } casos[] = {{123456, "1.234,56", "1234,56"},
                 {127050, "1.270,50", "1270,5"},
                 {-1, "-0,01", "-0,01"},
                 {0, "0,00", "0"},
                 {85000, "850,00", "850"},
                 {-12750, "-127,50", "-127,5"},
                 {kMaximoCentimos, "999.999.999.999,99", "999999999999,99"}};
    for (const auto& k : casos) {
        EXPECT_EQ(formato_importe_centimos(k.c), QString::fromUtf8(k.importe)) << k.c;
        EXPECT_EQ(formato_importe(importe_de(k.c)), QString::fromUtf8(k.importe)) << k.c;
        EXPECT_EQ(texto_centimos(k.c), QString::fromUtf8(k.texto)) << k.c;
        // The formatted amount must read back to the same cents, so a displayed value can be typed
        // in again without changing.
        EXPECT_EQ(leer_centimos(QString::fromUtf8(k.importe)), k.c) << k.importe;
    }
}

// A typed number is read or refused with the sentence the screen shows; the data
// ground shows nothing itself.
TEST(Dinero, UnNumeroTecleadoSeLeeOSeRechazaConSuFrase)
{
    struct Caso {
        const char* texto;
        double valor;      // when read
        const char* frase; // the refusal's sentence ("" when read)
        // numero_tecleado takes the text by reference and may rewrite it: an empty box becomes
        // \"0\", while refused text stays as typed.
        const char* queda; // the text afterwards
    };
    // 1e39 would fit in a double, yet it is refused as an overflow with its own sentence,
    // different from that for text that is no number.
    const Caso casos[] = {
        {"", 0.0, "", "0"},
        {"1.100,5", 1100.5, "", "1.100,5"},
        {"12a", 0.0, "Ocurrió un Error: No coinciden los tipos", "12a"},
        {"1e39", 0.0, "Ocurrió un Error: Desbordamiento", "1e39"},
    };
    for (const Caso& k : casos) {
        QString texto = QString::fromUtf8(k.texto);
        QString frase;
        double valor = 0;
        try {
            valor = numero_tecleado(texto);
        } catch (const NumeroNoValido& e) {
            frase = e.texto();
        }
        EXPECT_EQ(frase.toStdString(), k.frase) << k.texto;
        // An empty frase means the number was read; valor is not compared for refused rows.
        if (frase.isEmpty()) {
            EXPECT_EQ(valor, k.valor) << k.texto;
        }
        EXPECT_EQ(texto.toStdString(), k.queda) << k.texto;
    }
}

TEST(Dinero, UnImporteTecleadoFueraDelRangoSeRechazaAntesQueNada)
{
    QString texto = QStringLiteral("12,345");
    // 12,345 is 1234.5 cents, rounded away from zero to 1235 and returned in euros as 12.35.
    EXPECT_EQ(importe_tecleado(texto, QStringLiteral("Fianza"), ImporteGrande::Causa::Importe), 12.35);
    texto = QStringLiteral("1e20");
    try {
        // The cause passed in chooses the wording, here a percentage instead of an amount.
        importe_tecleado(texto, QStringLiteral("% Retencion"), ImporteGrande::Causa::Porcentaje);
        ADD_FAILURE() << "not refused";
    } catch (const ImporteGrande& e) {
        EXPECT_EQ(e.motivo().toStdString(),
                  "El porcentaje de '% Retencion' es demasiado grande: no puede pasar de 999.999.999.999,99.");
    }
    texto = QStringLiteral("doce");
    // Unreadable text raises a different exception from an excessive amount, so a caller has two
    // refusals to handle.
    EXPECT_THROW(importe_tecleado(texto, QStringLiteral("Fianza"), ImporteGrande::Causa::Importe), NumeroNoValido);
}

} // namespace

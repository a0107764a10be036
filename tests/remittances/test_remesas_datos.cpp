// The month's receipts of a remittance and their marking as collected.

#include "client_receipts/recibos_servicios.h"
#include "remittances/esquema_sepa.h"
#include "remittances/fichero_sepa.h"
#include "remittances/remesas_datos.h"
#include "support/datos_sepa.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace velmora::prueba {
namespace {

// Checks how a month's stored receipts become the rows of a bank remittance, how such a row ends
// up in the SEPA XML, and how receipts are marked as collected. The fixture adds one property
// before each of its tests, and its helpers hang clients and receipts on it for recibos_remesa to
// read back by month and year. The last test uses no fixture: it compares the byte versions of
// referencia_dni and importe_remesa with the text versions, which serve as the reference.
class RecibosDeRemesa : public EntornoPrueba {
protected:
    qint64 casa = 0;
    // The year is fixed at 2021, so within these tests only the month keeps a receipt out of the
    // period asked for.
    qint64 recibo(qint64 cliente, double total, const QString& mes = QStringLiteral("Marzo"), bool cobrado = false)
    {
        // The receipt is created first and then updated, because the total and the collected mark
        // are set by its id. True is stored as -1, the value the marking test reads back.
        const qint64 id = nuevo_recibo_cliente(casa, cliente, mes, QStringLiteral("2021"));
        conexion().actualizar(QStringLiteral("recibos_clientes"), id,
                              {{"total", total}, {"cobrado", cobrado ? -1 : 0}});
        return id;
    }
    // With the default pago of 1 the client's receipts can enter the remittance; 0 keeps them out,
    // as Pepe's case shows.
    qint64 cliente(const QString& nombre, const QVariant& dni, const QVariant& cuenta, int pago = 1)
    {
        return nuevo_cliente(
            nombre, QStringLiteral("Ruiz"),
            {{"dni", dni}, {"cuenta", cuenta}, {"PagoRecibo", pago}, {"bic", QStringLiteral("CAIXESBBXXX")}});
    }
    void SetUp() override
    {
        // The base set-up comes first, so that the property is added to the environment it
        // prepares.
        EntornoPrueba::SetUp();
        casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
    }
};

// Each client but Ana and Sara fails one condition, so a receipt too many in the result points to
// the condition that let it through.
TEST_F(RecibosDeRemesa, SoloLosDeClientesQuePaganPorBancoConCuentaYDni)
{
    const qint64 ana = cliente(QStringLiteral("Ana"), QStringLiteral("X1234567-L"),
                               QStringLiteral("ES91 2100 0418 4502 0005 1332"));
    const qint64 sin_dni = cliente(QStringLiteral("Luis"), QVariant(), QStringLiteral("ES9121000418450200051332"));
    const qint64 sin_cuenta = cliente(QStringLiteral("Eva"), QStringLiteral("1"), QString());
    const qint64 en_mano = cliente(QStringLiteral("Pepe"), QStringLiteral("2"),
                                   QStringLiteral("ES9121000418450200051332"), 0);
    // An account without its country code and check digits is still listed, but with cuenta_valida
    // false, unlike an empty account, which leaves the receipt out.
    const qint64 corta = cliente(QStringLiteral("Sara"), QStringLiteral("3"),
                                 QStringLiteral("2100 0418 4502 0005 1332"));
    // The month is stored in lower case and asked for as "Marzo": the match ignores case, and the
    // concept still reads "Marzo-2021".
    const qint64 a = recibo(ana, 1234.56, QStringLiteral("marzo"), true);
    recibo(sin_dni, 10);
    recibo(sin_cuenta, 10);
    recibo(en_mano, 10);
    recibo(9999, 10); // its client is gone
    const qint64 c = recibo(corta, 50);
    recibo(ana, 70, QStringLiteral("Abril"));

    const RecibosRemesa r = recibos_remesa(QStringLiteral("Marzo"), QStringLiteral("2021"));
    // Only Luis counts here: he pays by bank and has an account but no DNI. Eva, Pepe and the
    // receipt with no client are left out without being counted.
    EXPECT_EQ(r.sin_dni, 1);
    ASSERT_EQ(r.recibos.size(), 2);
    EXPECT_EQ(r.recibos[0].id, c); // by total ascending
    EXPECT_FALSE(r.recibos[0].cuenta_valida);
    const ReciboRemesa& f = r.recibos[1];
    EXPECT_EQ(f.id, a);
    // The hyphen is not dropped but becomes a 0 in its place: X1234567-L gives X12345670L, ten
    // characters, and two more zeros fill it to twelve.
    EXPECT_EQ(f.referencia, QStringLiteral("X12345670L00"));
    EXPECT_EQ(f.nombre, QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(f.concepto, QStringLiteral("Alquiler Marzo-2021"));
    EXPECT_EQ(f.cuenta, QStringLiteral("ES9121000418450200051332"));
    EXPECT_TRUE(f.cuenta_valida);
    EXPECT_EQ(f.importe, QStringLiteral("1.234,56"));
    EXPECT_EQ(f.bic, QStringLiteral("CAIXESBBXXX"));
    EXPECT_TRUE(f.cobrado); // collected receipts are remitted too
    EXPECT_EQ(mensaje_sin_dni(3).left(2), QStringLiteral("3 "));
}

TEST_F(RecibosDeRemesa, MarcarCobradosSoloLosDelFicheroEnUnaTransaccion)
{
    const qint64 ana = cliente(QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("ES9121000418450200051332"));
    const qint64 a = recibo(ana, 10), b = recibo(ana, 20), otro = recibo(ana, 30);
    // The result counts the receipts found: the unknown id 424242 adds nothing and does not stop
    // the other two from being marked.
    EXPECT_EQ(marcar_recibos_cobrados({a, b, 424242}), 2);
    const auto cobrado = [](qint64 id) {
        return abrir_consulta(QStringLiteral("select cobrado from recibos_clientes where id = ?"), {id})
            .valor(0, 0)
            .toInt();
    };
    EXPECT_EQ(cobrado(a), -1);
    EXPECT_EQ(cobrado(b), -1);
    EXPECT_EQ(cobrado(otro), 0);
    // Marked receipts stay in the month's list, so the same query shows both states: a and b
    // collected, otro not.
    for (const ReciboRemesa& f : recibos_remesa(QStringLiteral("Marzo"), QStringLiteral("2021")).recibos)
        EXPECT_EQ(f.cobrado, f.id != otro);
}

// Control characters already stored in a client's data: the DNI loses them before it
// is padded to its twelve characters, and the SEPA file shows neither them nor a full
// stop in their place.
TEST_F(RecibosDeRemesa, LosControlesGuardadosSeQuitanAntesDeRellenarYNoSonPuntos)
{
    struct Caso {
        const char16_t* dni;
        const char16_t* referencia;
    };
    // A removed character leaves no gap: 1234567, U+0001, Z becomes eight characters and takes
    // four zeros. The zero-width space, tab and line breaks go the same way, while ñ stays as a
    // plain capital N.
    const Caso casos[] = {
        {u"1234567\u0001Z", u"1234567Z0000"},
        {u"\u0085X1234567-L\u009F", u"X12345670L00"},
        {u"12345678\u200BZ\t\r\n", u"12345678Z000"},
        {u"\u00801234ñ5678Z", u"1234N5678Z00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(referencia_dni(QString::fromUtf16(c.dni)), QString::fromUtf16(c.referencia))
            << QString::fromUtf16(c.dni).toStdString();

    const qint64 eva = nuevo_cliente(QStringLiteral("Eva\u0081N"), QStringLiteral("Gil\u009F\u200B"),
                                     {{"dni", QStringLiteral("1234567\u0001Z")},
                                      {"cuenta", QStringLiteral("ES9121000418450200051332")},
                                      {"PagoRecibo", 1},
                                      {"bic", QStringLiteral("CAIXESBBXXX")}});
    recibo(eva, 50);
    const RecibosRemesa r = recibos_remesa(QStringLiteral("Marzo"), QStringLiteral("2021"));
    // An assertion that ends the test, since the next line takes the first row.
    ASSERT_EQ(r.recibos.size(), 1);
    const ReciboRemesa& f = r.recibos[0];
    EXPECT_EQ(f.referencia, QStringLiteral("1234567Z0000"));

    const DatosSepa d = datos_sepa_prueba(QStringLiteral("Inmobiliaria\u0085Ríos\u0090"),
                                          QStringLiteral("Inmobiliaria Ríos"));
    // The fields are filled by position, so this order must follow that of AdeudoSepa.
    const QVector<AdeudoSepa> adeudos{{f.referencia, f.nombre, f.concepto, f.cuenta, f.importe, f.bic, f.id}};
    // An empty text means that the check found nothing to object to; the file is generated only
    // after that.
    ASSERT_EQ(comprobar_sepa(d, adeudos), QString());
    const QByteArray xml = generar_sepa(d, adeudos, QDateTime(QDate(2021, 3, 5), QTime(9, 0)), QString(35, u'0'));
    EXPECT_EQ(errores_xsd(xml), "");
    EXPECT_TRUE(xml.contains("<EndToEndId>1234567Z0000</EndToEndId>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Nm>EvaN Gil</Nm>")) << xml.toStdString();
    // Accented letters are reduced to plain ones: Ríos is written Rios.
    EXPECT_TRUE(xml.contains("<Nm>Inmobiliaria Rios</Nm>")) << xml.toStdString();
    // In UTF-8 a control such as U+0085 is the bytes C2 85, so its second byte falls in this
    // range. The cast matters where char is signed, as 0x85 would then compare as a negative
    // number.
    for (const char c : xml) EXPECT_FALSE(uchar(c) >= 0x80 && uchar(c) <= 0x9F) << int(uchar(c));
}

// A list's rows take their reference and amount from the text the list holds, worked out
// on its bytes: the same reference, amount shown and sendability as from the text.
TEST(RemesaDeUnaLista, ReferenciaEImporteComoDesdeElTexto)
{
    const char16_t* const dnis[] = {u"",
                                    u"12345678Z",
                                    u"X-1234567-L",
                                    u"123456789012345",
                                    u"1234567\u0001Z",
                                    u"12345678\u007FZ",
                                    u"ñ1234-ç",
                                    u"\u00801234ñ5678Z",
                                    u"12 34 5678",
                                    u"-"};
    for (const char16_t* d : dnis) {
        const QString dni = QString::fromUtf16(d);
        // Starts with other content to prove that the call replaces the buffer instead of adding
        // to it.
        QByteArray referencia = "previa";
        referencia_dni(dni.toUtf8(), referencia);
        EXPECT_EQ(QString::fromUtf8(referencia), referencia_dni(dni)) << dni.toStdString();
    }
    // As the list holds a total: a real's shortest text, none, or a text stored in its place.
    const char* const totales[] = {"",
                                   "0",
                                   "-0",
                                   "1234.5",
                                   "0.01",
                                   "-3.25",
                                   "0.005",
                                   "0.004999",
                                   "2.675",
                                   "1e-07",
                                   "999999999.99",
                                   "999999999.995",
                                   "1000000000",
                                   "1e+15",
                                   "123456789012345.6",
                                   "1e+300",
                                   "-1e+300",
                                   "inf",
                                   "nan",
                                   "abc",
                                   "1,5",
                                   " 12",
                                   "12 ",
                                   "+7",
                                   "1.",
                                   "0x10",
                                   "1e999",
                                   "-",
                                   "-.5",
                                   ".5"};
    for (const char* t : totales) {
        const QString texto = QString::fromUtf8(t);
        const QString esperado = importe_remesa(texto.isEmpty() ? std::nullopt : std::optional(texto.toDouble()));
        QByteArray importe = "previo";
        const bool valido = importe_remesa(QByteArrayView(t), importe);
        EXPECT_EQ(QString::fromUtf8(importe), esperado) << t;
        // The returned flag must match what importe_remesa_valido says of the formatted amount, so
        // both ways accept and refuse the same totals.
        EXPECT_EQ(valido, importe_remesa_valido(esperado)) << t;
    }
}

} // namespace
} // namespace velmora::prueba

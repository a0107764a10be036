// The contract merge on RTF: markers, values, escaping, missing rows and Null columns.
#include "contracts/combinar_contrato.h"
#include "contracts/rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every row is present and every field the catalogue test expects has a value; tests take this
// full set and remove or change what they are about. Several values hold characters that RTF
// cannot take raw.
FuentesContrato fuentes_completas()
{
    FuentesContrato f;
    CasaContrato c;
    c.id = 12;
    c.nombre = QStringLiteral("José");
    c.apellidos = QStringLiteral("Núñez {Peña}");
    // A backslash starts a control word in RTF, so it has to come out doubled to be read back as
    // one character.
    c.direccion = QStringLiteral("C\\ Mayor 1");
    c.poblacion = QStringLiteral("Málaga");
    c.provincia = QStringLiteral("Málaga");
    c.codigo_postal = QStringLiteral("29001");
    c.dni = QStringLiteral("12345678Z");
    c.estado_civil = QStringLiteral("Casado");
    c.telefono = QStringLiteral("600111222");
    c.direccion_casa = QStringLiteral("Avda. del Mar 3, 2º");
    c.poblacion_casa = QStringLiteral("Nerja");
    c.provincia_casa = QStringLiteral("Málaga");
    c.codigo_postal_casa = QStringLiteral("29780");
    // The rent is merged with the commission added: 333 plus 7 % (23.31) gives the "356,31"
    // expected below. The other amounts are written without padding, 1000 as "1000" and 150.5 as
    // "150,5".
    c.precio = 333;
    c.comision = 7;
    c.fianza = 1000;
    c.reserva = 150.5;
    f.casa = c;
    ClienteContrato k;
    k.nombre = QStringLiteral("Ζωή");
    // The emoji lies outside the 16-bit range, so a QString holds it as two surrogates and RTF
    // needs an escape for each half.
    k.apellidos = QStringLiteral("Smith 😀");
    k.direccion = QStringLiteral("Rue \u0160koda 5");
    k.poblacion = QStringLiteral("París");
    k.provincia = QStringLiteral("Île-de-France");
    k.codigo_postal = QStringLiteral("75001");
    k.estado_civil = QStringLiteral("Soltera");
    k.dni = QStringLiteral("X1234567L");
    k.telefono = QStringLiteral("+33 1 23");
    f.cliente = k;
    f.alquiler = AlquilerContrato{QDate(2021, 3, 5), QDate(2022, 3, 4)};
    AgenciaContrato a;
    a.nombre = QStringLiteral("Inmobiliaria 100 €");
    // The braces are in the wrong order: inserted raw, the first would close the group around the
    // marker, even though their number matches.
    a.direccion = QStringLiteral("Plaza }{ 2");
    a.poblacion = QStringLiteral("Nerja");
    a.provincia = QStringLiteral("Málaga");
    a.cp = QStringLiteral("29780");
    a.nif = QStringLiteral("B29000000");
    f.agencia = a;
    return f;
}

// A template as the editor saves it: every marker on its own line, in bold.
QString plantilla_todos()
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat negrita;
    negrita.setFontWeight(QFont::Bold);
    bool primero = true;
    for (const QString& campo : campos_insertables()) {
        if (!primero) c.insertBlock();
        primero = false;
        c.insertText(campo + QStringLiteral(": "), QTextCharFormat());
        // The spaces on both sides belong to the bold run, so each merged line must read as the
        // label, ": " and then the value between two spaces. A merge that trimmed around a marker
        // would fail the comparison.
        c.insertText(QLatin1Char(' ') + marcador_contrato(campo) + QLatin1Char(' '), negrita);
    }
    return escribir_rtf(d);
}

// Field -> the text its line reads after the merge.
QMap<QString, QString> lineas(const QString& rtf)
{
    QMap<QString, QString> m;
    for (const QString& l : texto_de_rtf(rtf).split(u'\n')) {
        // Only the first ": " splits the line, so a value could contain another one. Lines without
        // a label are dropped, and a repeated label would overwrite the earlier entry.
        const qsizetype p = l.indexOf(QStringLiteral(": "));
        if (p > 0) m[l.left(p)] = l.mid(p + 2);
    }
    return m;
}

TEST(CombinarContrato, CadaMarcadorTomaSuValorEscapado)
{
    const QString resultado = combinar_contrato(plantilla_todos(), fuentes_completas());
    // The output must be pure ASCII: accents, Greek, the euro sign and the emoji all have to leave
    // as RTF escapes, whatever encoding the file is later saved in.
    for (const QChar c : resultado) ASSERT_LT(c.unicode(), 128) << resultado.toStdString();
    EXPECT_FALSE(resultado.contains(QLatin1String("&&&")));

    const QMap<QString, QString> m = lineas(resultado);
    const QMap<QString, QString> esperado = {
        {"Nombre_Propietario", " José Núñez {Peña} "},
        {"Direccion_Propietario", " C\\ Mayor 1 "},
        {"Poblacion_Propietario", " Málaga "},
        {"Provincia_Propietario", " Málaga "},
        {"Codigo_Postal_Propietario", " 29001 "},
        {"DNI_Propietario", " 12345678Z "},
        {"Estado_Civil_Propietario", " Casado "},
        {"Telefono_Propietario", " 600111222 "},
        {"Direccion_Casa", " Avda. del Mar 3, 2º "},
        {"Poblacion_Casa", " Nerja "},
        {"Provincia_Casa", " Málaga "},
        {"Codigo_Postal_Casa", " 29780 "},
        {"Precio_Alquiler_Casa", " 356,31 "},
        {"Precio_Fianza_Casa", " 1000 "},
        {"Precio_Reserva_Casa", " 150,5 "},
        {"Fecha_Inicio_Alquiler", " 05 de marzo del año 2021 "},
        {"Fecha_Fin_Alquiler", " 04 de marzo del año 2022 "},
        {"Nombre_Cliente", " Ζωή Smith 😀 "},
        {"Direccion_Cliente", " Rue \u0160koda 5 "},
        {"Poblacion_Cliente", " París "},
        {"Provincia_Cliente", " Île-de-France "},
        {"Codigo_Postal_Cliente", " 75001 "},
        {"Estado_Civil_Cliente", " Soltera "},
        {"DNI_Cliente", " X1234567L "},
        {"Telefono_Cliente", " +33 1 23 "},
        {"Nombre_Intermediario", " Inmobiliaria 100 € "},
        {"Direccion_Intermediario", " Plaza }{ 2 "},
        {"Poblacion_Intermediario", " Nerja "},
        {"Provincia_Intermediario", " Málaga "},
        {"Codigo_Postal_Intermediario", " 29780 "},
        {"DNI_Intermediario", " B29000000 "},
    };
    // The loop below walks only the expected fields, so this count is what catches an extra line,
    // or a lost one together with the lookups.
    ASSERT_EQ(m.size(), 31);
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(m.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    // The formatting around the values is still there.
    EXPECT_EQ(resultado.count(QLatin1String("{\\b ")), 31);
}

// A missing row and a Null column both leave the marker visible, while an empty string replaces it
// with nothing. Two results differ: a Null name and surname still give the space that joins them,
// and the rent marker becomes empty when the whole property is missing but stays when only the
// commission is Null.
TEST(CombinarContrato, FilasQueFaltanYColumnasNulas)
{
    const QString p = QStringLiteral(
        "{\\rtf1 [&&&Nombre_Cliente&&&][&&&DNI_Cliente&&&][&&&Fecha_Inicio_Alquiler&&&]"
        "[&&&Nombre_Propietario&&&][&&&DNI_Propietario&&&][&&&Telefono_Propietario&&&]"
        "[&&&Precio_Alquiler_Casa&&&][&&&Precio_Fianza_Casa&&&][&&&Nombre_Intermediario&&&]}");
    struct Caso {
        const char* nombre;
        // Edits a full set of sources, so each case states only what differs from it.
        std::function<void(FuentesContrato&)> cambio;
        const char* texto;
    };
    const Caso casos[] = {
        {"sin alquiler ni cliente",
         [](FuentesContrato& f) {
             f.cliente.reset();
             f.alquiler.reset();
         },
         "[&&&Nombre_Cliente&&&][&&&DNI_Cliente&&&][&&&Fecha_Inicio_Alquiler&&&][José Núñez {Peña}][12345678Z][600111222][356,31][1000][Inmobiliaria 100 €]"},
        {"columna nula y columna vacía",
         [](FuentesContrato& f) {
             f.casa->dni.reset();
             // An engaged optional holding an empty string, unlike the reset above: the DNI marker
             // stays and the phone reads "[]".
             f.casa->telefono = QString();
         },
         "[Ζωή Smith 😀][X1234567L][05 de marzo del año 2021][José Núñez {Peña}][&&&DNI_Propietario&&&][][356,31][1000][Inmobiliaria 100 €]"},
        {"nombre y apellidos nulos",
         [](FuentesContrato& f) {
             f.casa->nombre.reset();
             f.casa->apellidos.reset();
         },
         "[Ζωή Smith 😀][X1234567L][05 de marzo del año 2021][ ][12345678Z][600111222][356,31][1000][Inmobiliaria 100 €]"},
        {"sin comisión",
         [](FuentesContrato& f) {
             f.casa->comision.reset();
             f.casa->fianza.reset();
         },
         "[Ζωή Smith 😀][X1234567L][05 de marzo del año 2021][José Núñez {Peña}][12345678Z][600111222][&&&Precio_Alquiler_Casa&&&][&&&Precio_Fianza_Casa&&&][Inmobiliaria 100 €]"},
        {"comisión cero y precio redondo",
         [](FuentesContrato& f) {
             f.casa->comision = 0;
             f.casa->precio = 1000;
         },
         "[Ζωή Smith 😀][X1234567L][05 de marzo del año 2021][José Núñez {Peña}][12345678Z][600111222][1000][1000][Inmobiliaria 100 €]"},
        {"sin vivienda ni agencia",
         [](FuentesContrato& f) {
             f.casa.reset();
             f.agencia.reset();
         },
         "[Ζωή Smith 😀][X1234567L][05 de marzo del año 2021][&&&Nombre_Propietario&&&][&&&DNI_Propietario&&&][&&&Telefono_Propietario&&&][][&&&Precio_Fianza_Casa&&&][&&&Nombre_Intermediario&&&]"},
    };
    for (const Caso& c : casos) {
        // Built anew for each case, so that one case's resets do not carry over to the next.
        FuentesContrato f = fuentes_completas();
        c.cambio(f);
        EXPECT_EQ(texto_de_rtf(combinar_contrato(p, f)).toStdString(), std::string(c.texto)) << c.nombre;
    }
}

TEST(CombinarContrato, MarcadoresRepetidosMayusculasYNombresDesconocidos)
{
    // Both copies of the known marker are filled. Matching is case-sensitive, so the lower-case
    // one stays, and so does a name outside the catalogue.
    const QString p = QStringLiteral("{\\rtf1 &&&DNI_Cliente&&& y &&&DNI_Cliente&&&, &&&dni_cliente&&&, &&&Otro&&&}");
    EXPECT_EQ(texto_de_rtf(combinar_contrato(p, fuentes_completas())),
              QStringLiteral("X1234567L y X1234567L, &&&dni_cliente&&&, &&&Otro&&&"));
}

TEST(CombinarContrato, UnMarcadorPartidoPorUnCambioDeFormatoNoSeSustituye)
{
    // The reader shows a whole marker, but in the source a closing brace, an opening one and \i
    // stand between its halves. This merge looks for the marker as unbroken text, unlike the Word
    // receipt merge, which joins the pieces.
    const QString p = QStringLiteral("{\\rtf1 {\\b &&&DNI_}{\\i Cliente&&&}}");
    EXPECT_EQ(texto_de_rtf(combinar_contrato(p, fuentes_completas())), QStringLiteral("&&&DNI_Cliente&&&"));
}

TEST(CombinarContrato, UnValorJuntoAUnaPalabraDeControlNoSeUneAElla)
{
    FuentesContrato f = fuentes_completas();
    f.casa->codigo_postal_casa = QStringLiteral("29780");
    f.casa->poblacion_casa = QStringLiteral("Nerja");
    // Each marker touches what precedes it. Pasted directly, "29780" would become the numeric
    // parameter of \b, and "Nerja" would turn \i into another control word. The third marker
    // follows an escaped backslash, which is complete in itself.
    const QString p =
        QStringLiteral("{\\rtf1 {\\b&&&Codigo_Postal_Casa&&&}{\\i&&&Poblacion_Casa&&&}{\\\\&&&Provincia_Casa&&&}}");
    const QString r = combinar_contrato(p, f);
    EXPECT_EQ(texto_de_rtf(r), QStringLiteral("29780Nerja\\Málaga"));
    // The space ends the control word and is not part of the text, which is why the text above has
    // none.
    EXPECT_TRUE(r.contains(QLatin1String("{\\b 29780}"))) << r.toStdString();
    // No space here: after an escaped backslash it would show up in the document.
    EXPECT_TRUE(r.contains(QLatin1String("{\\\\M"))) << r.toStdString();
}

TEST(CombinarContrato, UnValorConUnMarcadorPosteriorLoVeSustituido)
{
    FuentesContrato f = fuentes_completas();
    // The address brings in a marker that is replaced after it, so the inserted text is searched
    // again and ends as the client's DNI. The Word receipt merge behaves the other way.
    f.casa->direccion = QStringLiteral("ver &&&DNI_Cliente&&&");
    const QString p = QStringLiteral("{\\rtf1 &&&Direccion_Propietario&&&}");
    EXPECT_EQ(texto_de_rtf(combinar_contrato(p, f)), QStringLiteral("ver X1234567L"));
}

TEST(CombinarContrato, FechaLargaYCatalogo)
{
    // A single-digit day keeps its leading zero, and the month is spelled in Spanish.
    EXPECT_EQ(fecha_contrato(QDate(2021, 3, 5)), QStringLiteral("05 de marzo del año 2021"));
    EXPECT_EQ(fecha_contrato(QDate(2024, 12, 31)), QStringLiteral("31 de diciembre del año 2024"));
    EXPECT_EQ(campos_contrato().size(), 31);
    EXPECT_EQ(campos_insertables().size(), 31);
    // Positions 13 to 17 cover the joins between the property's amounts, the rental dates and the
    // client's fields, where a misplaced entry would show.
    EXPECT_EQ(campos_insertables().mid(13, 5),
              (QStringList{"Precio_Fianza_Casa", "Precio_Reserva_Casa", "Fecha_Inicio_Alquiler", "Fecha_Fin_Alquiler",
                           "Nombre_Cliente"}));
    EXPECT_EQ(campos_insertables().last(), QStringLiteral("DNI_Intermediario"));
    // Compared as sets because only the names must agree, not the order. Each set takes begin()
    // and end() from separate calls, which needs both calls to return the same list object.
    EXPECT_EQ(QSet<QString>(campos_insertables().begin(), campos_insertables().end()),
              QSet<QString>(campos_contrato().begin(), campos_contrato().end()));
}

} // namespace
} // namespace velmora

/*
 * Fills a receipt template in RTF whose markers are names between guillemets. The template is
 * first decoded into characters that each know their range in the source, and the markers are
 * looked for among those, so a name interrupted by formatting is still found. Each marker found
 * becomes a set of small replacements over source ranges, and one pass from left to right then
 * writes the result, copying everything else as it stands. The lists of field names only say which
 * markers exist; the merge itself works from the values it is given.
 */
#include "contracts/combinar_recibo_word.h"

#include "contracts/rtf.h"

#include <QHash>

namespace velmora {

namespace {

constexpr QChar ABRE = QChar(0x00AB);
constexpr QChar CIERRA = QChar(0x00BB);
// Bounds the scan after an opening guillemet that has no closing one nearby, so it does not gather
// the rest of the document as a name.
constexpr int NOMBRE_MAS_LARGO = 64; // no marker name comes near it

// The value as RTF placed at `pos` of `fuente`.
QString puesto_en(const QString& fuente, qsizetype pos, const QString& valor)
{
    // Code-page bytes would be read in the charset of the template's font (a template
    // saved by LibreOffice may declare a non-Western one): Unicode escapes read alike.
    QString rtf = escapar_rtf_unicode(valor);
    // \uN? counts on one fallback character; the document may be using another count.
    if (rtf.contains(QLatin1String("\\u"))) rtf = QStringLiteral("{\\uc1 ") + rtf + QLatin1Char('}');
    // The test looks at the template just before the marker, where the value is going to stand.
    // Without the space, "Enero" placed after "\b" would become part of the control word.
    if (tras_palabra_de_control(fuente, pos)) rtf.prepend(QLatin1Char(' '));
    return rtf;
}

// One replacement: the template's text from desde up to, but not including, hasta gives way to
// texto, and an empty texto deletes it. The final pass needs these in ascending order and without
// overlaps.
struct Cambio {
    qsizetype desde, hasta;
    QString texto;
};

} // namespace

// The owner's list is derived from this one, so a name added here also appears there unless that
// function leaves it out.
const QStringList& campos_recibo_cliente()
{
    static const QStringList campos = {
        QStringLiteral("Fecha_Hoy"),
        QStringLiteral("Mes"),
        QStringLiteral("Año"),
        QStringLiteral("Importe_Alquiler"),
        QStringLiteral("Conceptos_Adicionales"),
        QStringLiteral("Importe_Agua"),
        QStringLiteral("Importe_Luz"),
        QStringLiteral("Honorarios"),
        QStringLiteral("Fianza"),
        QStringLiteral("Text_Otros_Pagos2"),
        QStringLiteral("Otros_Pagos2"),
        QStringLiteral("Text_Otros_Pagos1"),
        QStringLiteral("Otros_Pagos1"),
        QStringLiteral("Importe_Total"),
        QStringLiteral("IVA"),
        QStringLiteral("%_Retención"),
        QStringLiteral("Retención"),
        QStringLiteral("Total_Total"),
        QStringLiteral("Estado"),
        QStringLiteral("N_Factura"),
        QStringLiteral("Serie"),
        QStringLiteral("Nombre_Cliente"),
        QStringLiteral("Direccion_Cliente"),
        QStringLiteral("Poblacion_Cliente"),
        QStringLiteral("Provincia_Cliente"),
        QStringLiteral("Codigo_Postal_Cliente"),
        QStringLiteral("DNI_Cliente"),
        QStringLiteral("Telefono_Cliente"),
        QStringLiteral("N_Cuenta_Cliente"),
        QStringLiteral("Banco_Cliente"),
        QStringLiteral("Nombre_Propietario"),
        QStringLiteral("Direccion_Propietario"),
        QStringLiteral("Poblacion_Propietario"),
        QStringLiteral("Provincia_Propietario"),
        QStringLiteral("Codigo_Postal_Propietario"),
        QStringLiteral("DNI_Propietario"),
        QStringLiteral("Telefono_Propietario"),
        QStringLiteral("Direccion_Vivienda"),
        QStringLiteral("Tipo_Vivienda"),
        QStringLiteral("N_Cuenta_Propietario"),
        QStringLiteral("Banco_Propietario"),
        QStringLiteral("Nombre_Empresa"),
        QStringLiteral("Direccion_Empresa"),
        QStringLiteral("Poblacion_Empresa"),
        QStringLiteral("Provincia_Empresa"),
        QStringLiteral("Codigo_Postal_Empresa"),
        QStringLiteral("Nif_Empresa"),
        QStringLiteral("Telefono_Empresa"),
        QStringLiteral("Movil_Empresa"),
        QStringLiteral("Fax_Empresa"),
        QStringLiteral("Email_Empresa"),
    };
    return campos;
}

const QStringList& campos_recibo_propietario()
{
    static const QStringList campos = [] {
        // The client receipt's names without the tax, retention, invoice and client ones.
        const QStringList fuera = {QStringLiteral("IVA"),       QStringLiteral("%_Retención"),
                                   QStringLiteral("Retención"), QStringLiteral("Total_Total"),
                                   QStringLiteral("N_Factura"), QStringLiteral("Serie")};
        // Six names go by the list above and the nine client ones by their "_Cliente" ending, so
        // 36 of the 51 remain, in the same order.
        QStringList l;
        for (const QString& c : campos_recibo_cliente())
            if (!fuera.contains(c) && !c.endsWith(QLatin1String("_Cliente"))) l << c;
        return l;
    }();
    return campos;
}

// Holds the same 51 names as campos_recibo_cliente in another order, grouped by company, client,
// owner and receipt. A name added to only one of the two lists breaks that match.
const QStringList& campos_word()
{
    static const QStringList campos = {
        QStringLiteral("Nombre_Empresa"),
        QStringLiteral("Direccion_Empresa"),
        QStringLiteral("Poblacion_Empresa"),
        QStringLiteral("Provincia_Empresa"),
        QStringLiteral("Codigo_Postal_Empresa"),
        QStringLiteral("Nif_Empresa"),
        QStringLiteral("Telefono_Empresa"),
        QStringLiteral("Movil_Empresa"),
        QStringLiteral("Fax_Empresa"),
        QStringLiteral("Email_Empresa"),
        QStringLiteral("Nombre_Cliente"),
        QStringLiteral("Direccion_Cliente"),
        QStringLiteral("Poblacion_Cliente"),
        QStringLiteral("Provincia_Cliente"),
        QStringLiteral("Codigo_Postal_Cliente"),
        QStringLiteral("DNI_Cliente"),
        QStringLiteral("Telefono_Cliente"),
        QStringLiteral("N_Cuenta_Cliente"),
        QStringLiteral("Banco_Cliente"),
        QStringLiteral("Nombre_Propietario"),
        QStringLiteral("Direccion_Propietario"),
        QStringLiteral("Poblacion_Propietario"),
        QStringLiteral("Provincia_Propietario"),
        QStringLiteral("Codigo_Postal_Propietario"),
        QStringLiteral("DNI_Propietario"),
        QStringLiteral("Telefono_Propietario"),
        QStringLiteral("Banco_Propietario"),
        QStringLiteral("N_Cuenta_Propietario"),
        QStringLiteral("Direccion_Vivienda"),
        QStringLiteral("Tipo_Vivienda"),
        QStringLiteral("Fecha_Hoy"),
        QStringLiteral("Serie"),
        QStringLiteral("N_Factura"),
        QStringLiteral("Mes"),
        QStringLiteral("Año"),
        QStringLiteral("Conceptos_Adicionales"),
        QStringLiteral("Importe_Alquiler"),
        QStringLiteral("Importe_Agua"),
        QStringLiteral("Importe_Luz"),
        QStringLiteral("Honorarios"),
        QStringLiteral("Fianza"),
        QStringLiteral("Text_Otros_Pagos1"),
        QStringLiteral("Text_Otros_Pagos2"),
        QStringLiteral("Otros_Pagos1"),
        QStringLiteral("Otros_Pagos2"),
        QStringLiteral("Importe_Total"),
        QStringLiteral("%_Retención"),
        QStringLiteral("Retención"),
        QStringLiteral("IVA"),
        QStringLiteral("Total_Total"),
        QStringLiteral("Estado"),
    };
    return campos;
}

QString marcador_word(const QString& campo) { return ABRE + campo + CIERRA; }

QString combinar_recibo_word(const QString& plantilla, const ValoresWord& valores)
{
    // Names are folded, so markers match whatever their letter case. Of several entries with the
    // same name the first that has a value wins. An entry without a value is not stored, which
    // leaves its marker in the document as typed.
    QHash<QString, QString> por_nombre;
    for (const auto& [campo, valor] : valores)
        if (valor && !por_nombre.contains(campo.toCaseFolded())) por_nombre.insert(campo.toCaseFolded(), *valor);
    if (por_nombre.isEmpty()) return plantilla;

    // The ranges in t are positions in plantilla, so the changes are only collected here and the
    // text is built afterwards.
    const QVector<CaracterRtf> t = caracteres_rtf(plantilla);
    QVector<Cambio> cambios;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].c != ABRE) continue;
        QString nombre;
        qsizetype j = i + 1;
        // Another opening guillemet also ends the scan: in "«a «Mes»" the first one is given up,
        // and the outer loop later reaches the second and finds Mes.
        while (j < t.size() && t[j].c != CIERRA && t[j].c != ABRE && nombre.size() <= NOMBRE_MAS_LARGO)
            nombre += t[j++].c;
        if (j >= t.size() || t[j].c != CIERRA) continue; // an opening guillemet alone
        const auto v = por_nombre.constFind(nombre.toCaseFolded());
        if (v == por_nombre.constEnd()) continue; // not a marker: stays as typed
        // The value takes the place of the opening guillemet, and so appears with the formatting
        // in force there.
        cambios.push_back({t[i].desde, t[i].hasta, puesto_en(plantilla, t[i].desde, *v)});
        // The rest of the marker is removed character by character, not as one block, because
        // control words or braces may stand between the characters and must survive to keep the
        // document's structure. A character with an empty range has no source text to remove.
        // Where a control word stands right before a removed character a space is left, so that
        // the word cannot run into the text that follows.
        for (qsizetype k = i + 1; k <= j; ++k)
            if (t[k].hasta > t[k].desde)
                cambios.push_back({t[k].desde, t[k].hasta,
                                   tras_palabra_de_control(plantilla, t[k].desde) ? QStringLiteral(" ") : QString()});
        // Continues after the closing guillemet, so no character gets two changes.
        i = j;
    }

    QString s;
    s.reserve(plantilla.size() + 256);
    qsizetype desde = 0;
    // The changes were collected in scan order, so each starts at or after the end of the one
    // before. With "Mes: «Mes»." and the value "Enero", 5 to 6 becomes "Enero", the four ranges
    // from 6 to 10 become empty, and the result is "Mes: Enero.".
    for (const Cambio& c : cambios) {
        s += QStringView(plantilla).mid(desde, c.desde - desde);
        s += c.texto;
        desde = c.hasta;
    }
    // Copies what follows the last change, or the whole template when no marker was found.
    s += QStringView(plantilla).mid(desde);
    return s;
}

} // namespace velmora

/*
 * Turns a set of direct debits into the bytes of a pain.008.001.02 XML file and has it stored in
 * the remittances folder. Data and debits first go through a check that gives the first reason to
 * refuse them; only when it gives none is the XML built, inside a callback that receives the
 * file's number and puts it in the message id. The builder repeats none of those checks: it writes
 * identifiers and BICs as they come and counts an unreadable amount as zero, so the check has to
 * run first. Amounts stay whole cents until they are printed, and free text is cleaned and escaped
 * on its way in.
 */
#include "remittances/fichero_sepa.h"

#include "data/dinero.h"
#include "data/formatos.h"
#include "data/iban.h"
#include "data/rutas.h"
#include "remittances/letras_banco.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Built on the first call and kept, so checking a long list compiles the expression once.
const QRegularExpression& patron_bic()
{
    // The schema's BICIdentifier.
    static const QRegularExpression re(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    return re;
}

// Accepts 8 characters, or 11 with the branch. Lower case does not match and nothing is trimmed
// here, so a caller that tolerates blanks around the code has to trim it first.
bool bic_valido(const QString& bic) { return patron_bic().match(bic).hasMatch(); }

// A creditor identifier: country, check digits, a three-character business code and
// the national id; the check digits are those of the national id and the country.
bool identificador_valido(const QString& id)
{
    // The parts add up to at most 2 + 2 + 3 + 28 = 35 characters, the same limit comprobar_sepa
    // sets on the identifier.
    static const QRegularExpression re(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{3}[A-Z0-9]{1,28}$"));
    if (!re.match(id).hasMatch()) return false;
    // The business code, positions 4 to 6, is skipped: it takes no part in the check digits. The
    // country goes behind the national id, followed by 00 in place of the digits sought. A
    // remainder of 30 asks for check digits 68, and one of 93 for 05, which toInt reads as 5. A
    // negative remainder is refused.
    const int resto = resto_mod97(id.mid(7) + id.left(2) + QStringLiteral("00"));
    return resto >= 0 && 98 - resto == id.mid(2, 2).toInt();
}

// Words that fit after "del recibo" in the messages: "de Ana" when there is a name, "de la fila 3"
// when there is none. The row is counted from 1.
QString nombre_adeudo(const AdeudoSepa& a, int fila)
{
    const QString nombre = a.nombre.trimmed();
    return nombre.isEmpty() ? QStringLiteral("de la fila %1").arg(fila) : QStringLiteral("de ") + nombre;
}

// The control sum's field holds 18 digits, two of them decimals.
constexpr qint64 kMaximoSumaControl = 999'999'999'999'999'999;

// Whole-number arithmetic, so no cent is lost to rounding: 123456 gives 1234.56 and 5 gives 0.05,
// the zero fill keeping two decimals. It expects no negative amount; comprobar_sepa has refused
// those.
QString importe_xml(qint64 centimos)
{
    return QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// The declaration as set, but always telling the encoding written.
QString declaracion(const QString& cabecera)
{
    // The encoding and standalone parts are optional, but only in this order. A declaration of
    // another form is replaced whole by the default one.
    static const QRegularExpression re(QStringLiteral(
        "^<\\?xml\\s+version=\"1\\.0\"(\\s+encoding=\"[^\"]*\")?(\\s+standalone=\"(yes|no)\")?\\s*\\?>$"));
    const auto m = re.match(cabecera.trimmed());
    if (!m.hasMatch()) return cabecera_sepa_defecto;
    // The captured group includes the blank before the word standalone, so it can be appended
    // directly; it is empty when the part was absent. A declaration with encoding ISO-8859-1 and
    // standalone "yes" keeps the latter and comes out as UTF-8, which is what generar_sepa encodes
    // to.
    QString standalone = m.captured(2);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"%1?>").arg(standalone);
}

// The file's text, line by line, each ending in CR LF.
struct Lineas {
    QString texto;
    // Returns the object itself so that a whole block of elements can be written as one chain.
    Lineas& operator<<(const QString& linea)
    {
        texto += linea;
        texto += QLatin1String("\r\n");
        return *this;
    }
    Lineas& operator<<(const char* linea) { return *this << QString::fromLatin1(linea); }
};

// The root line comes from the settings and is copied to the file unescaped, so only a Document
// element with this namespace, and optionally the xsi one, is let through. Other attributes, such
// as a schemaLocation, make it fail.
bool raiz_valida(const QString& iso)
{
    static const QRegularExpression re(QStringLiteral(
        "^<Document\\s+xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain\\.008\\.001\\.02\"(\\s+xmlns:xsi=\"[^\"<>\\x00-\\x1F]*\")?\\s*>$"));
    return re.match(iso.trimmed()).hasMatch();
}

} // namespace

// An amount that is too large comes back empty, just like one that is not a number. Callers that
// need to tell the two apart ask importe_demasiado_grande first.
std::optional<qint64> centimos_importe(const QString& importe)
{
    try {
        return leer_centimos(importe.trimmed());
    } catch (const ImporteGrande&) {
        return std::nullopt;
    }
}

// False only means that the amount was not too large; the text may still not be a number, which
// centimos_importe tells.
bool importe_demasiado_grande(const QString& importe)
{
    try {
        leer_centimos(importe.trimmed());
        return false;
    } catch (const ImporteGrande&) {
        return true;
    }
}

// Works character by character, and the order of the cases matters. One character may give none,
// one or several in the result, and escaping lengthens it further, so the returned text can be
// longer than largo.
QString texto_sepa(const QString& texto, int largo, bool identificador)
{
    static const QString permitidos = QStringLiteral("/-?:().,'+ &\"<>");
    QString limpio;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Has to come before the permitted signs, which include the hyphen: in an identifier
        // "12-3" becomes "1203", while in a name the hyphen stays.
        if (identificador && c == u'-') {
            limpio += u'0';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                   || permitidos.contains(c)) {
            limpio += c;
        } else if (c.isSpace()) {
            // Tested before the control characters because tabs and line ends are both: here they
            // become a blank and keep two words apart instead of vanishing.
            limpio += u' ';
        } else if (c.category() == QChar::Other_Control || sin_anchura(texto, i)) {
            // dropped before transliterating, which would make each a full stop
            i += largo_caracter(texto, i) - 1;
        } else if (largo_caracter(texto, i) == 2) {
            limpio += u'.'; // one sign for one character, as the Norma 19 file writes it
            // Steps over the second half of the surrogate pair, which would otherwise be handled
            // as a character of its own.
            ++i;
        } else if (c.unicode() >= 128) {
            limpio += letras_banco(texto, i).value_or(QStringLiteral("."));
        }
        // other ASCII signs (_, @, #, ...) are left out
    }
    // Cut before escaping, so that the limit counts real characters ("&" is one, though written as
    // five) and no entity is split in the middle.
    return escapar_html(limpio.left(largo)).replace(QStringLiteral("&#39;"), QStringLiteral("&apos;"));
}

// Returns the first message that applies, or an empty text when the file can be written.
// generar_sepa relies on these checks, so a field newly written there without cleaning needs its
// rule here.
QString comprobar_sepa(const DatosSepa& d, const QVector<AdeudoSepa>& adeudos)
{
    if (d.nombre_presentador.trimmed().isEmpty()) return QStringLiteral("Debe indicar el nombre del Presentador");
    if (d.identificador.trimmed().isEmpty())
        return QStringLiteral("Debe indicar el Identificador. Si tiene dudas consulte con su entidad bancaria "
                              "sobre el identificador que debe indicar.");
    if (d.nombre_acreedor.trimmed().isEmpty()) return QStringLiteral("Debe indicar el nombre del Acreedor");
    if (d.tipo_adeudos.trimmed().isEmpty()) return QStringLiteral("Debe indicar el tipo de Adeudos: CORE, COR1...");
    if (!iban_valido(d.iban_acreedor)) return QStringLiteral("El número de IBAN del Acreedor no es válido.");
    if (!d.fecha_emision.isValid()) return QStringLiteral("Debe indicar la fecha de emisión");
    if (!d.fecha_cargo.isValid()) return QStringLiteral("Debe indicar la fecha de cargo para los recibos");
    if (d.identificador.size() > 35) return QStringLiteral("El Identificador no puede tener más de 35 caracteres.");
    // Checked as typed, without trimming or changing case, because generar_sepa writes it exactly
    // so in two places.
    if (!identificador_valido(d.identificador))
        return QStringLiteral("El Identificador no es válido: compruebe sus dígitos de control.");
    if (d.tipo_adeudos.size() > 4)
        return QStringLiteral("El tipo de Adeudos no puede tener más de 4 caracteres: CORE, COR1, B2B.");
    static const QRegularExpression pais(QStringLiteral("^[A-Z]{2}$"));
    // An empty country is accepted: generar_sepa then writes ES.
    if (!d.pais_acreedor.isEmpty() && !pais.match(d.pais_acreedor).hasMatch())
        return QStringLiteral("El País del Acreedor debe ser de dos letras mayúsculas. Ejemplo: ES");
    if (!bic_valido(d.bic_acreedor))
        return QStringLiteral("El BIC del Acreedor no es válido: debe tener 8 u 11 letras mayúsculas y números.");
    if (!raiz_valida(d.iso))
        return QStringLiteral("La línea ISO de remesas_SEPA.ini no es el elemento Document de pain.008.001.02.");
    if (adeudos.isEmpty())
        return QStringLiteral("Imposible generar los recibos. Seleccione los recibos emitidos por mes, o inserte un "
                              "nuevo recibo con el botón 'Añadir'");
    // Wider than the amounts: each may come near the limit of 64 bits, and a 64-bit sum could
    // overflow before being compared with the maximum.
    __int128 total = 0;
    for (int i = 0; i < adeudos.size(); ++i) {
        const AdeudoSepa& a = adeudos[i];
        const QString quien = nombre_adeudo(a, i + 1);
        if (a.nombre.trimmed().isEmpty()) return QStringLiteral("Falta el nombre del recibo de la fila %1.").arg(i + 1);
        // Looks at the cleaned text, since a reference made only of signs that are dropped, such
        // as "__", would leave its element empty.
        if (texto_sepa(a.referencia, 35, true).trimmed().isEmpty())
            return QStringLiteral("Falta la referencia (DNI / NIF) del recibo %1.").arg(quien);
        if (a.referencia.size() > 35)
            return QStringLiteral("La referencia del recibo %1 no puede tener más de 35 caracteres.").arg(quien);
        if (!iban_valido(a.cuenta))
            return QStringLiteral("El número de cuenta (IBAN) del recibo %1 no es válido.").arg(quien);
        // A debit may go without a BIC, unlike the creditor; one that is given must be valid.
        if (!a.bic.trimmed().isEmpty() && !bic_valido(a.bic.trimmed()))
            return QStringLiteral("El BIC del recibo %1 no es válido: debe tener 8 u 11 letras mayúsculas y números.")
                .arg(quien);
        // Asked before reading the cents, where a too large amount would be reported as not being
        // a number.
        if (importe_demasiado_grande(a.importe))
            return QStringLiteral("El importe del recibo %1 es demasiado grande.").arg(quien);
        const auto c = centimos_importe(a.importe);
        if (!c) return QStringLiteral("El importe del recibo %1 no es un número.").arg(quien);
        if (*c <= 0) return QStringLiteral("El importe del recibo %1 debe ser mayor que 0,00.").arg(quien);
        total += *c;
    }
    // The message's formatter gets 64 bits, so a larger total is shown as the largest value that
    // fits. Totals that pass are below that limit, which lets generar_sepa add them up in a
    // qint64.
    if (total > kMaximoSumaControl)
        return QStringLiteral("El total de la remesa, %1, no cabe en el fichero SEPA: no puede pasar de %2. Reparta "
                              "los recibos en varias remesas.")
            .arg(formato_importe_centimos(qint64(std::min<__int128>(total, std::numeric_limits<qint64>::max()))),
                 formato_importe_centimos(kMaximoSumaControl));
    return {};
}

// Writes one group header and a single payment block holding all the debits, which is why both
// levels carry the same count and control sum. The elements follow the order of the schema, a
// sequence, so lines cannot be swapped freely.
QByteArray generar_sepa(const DatosSepa& d, const QVector<AdeudoSepa>& adeudos, const QDateTime& ahora,
                        const QString& id_mensaje)
{
    qint64 suma = 0;
    for (const AdeudoSepa& a : adeudos) suma += centimos_importe(a.importe).value_or(0);
    const QString numero = QString::number(adeudos.size());
    const QString control = importe_xml(suma);
    const QString esquema = d.tipo_adeudos.trimmed();
    const QString pais = d.pais_acreedor.isEmpty() ? QStringLiteral("ES") : d.pais_acreedor;
    const QString fecha_emision = d.fecha_emision.toString(QStringLiteral("yyyy-MM-dd"));

    Lineas l;
    l.texto.reserve(1400 + adeudos.size() * 900);
    // The creation stamp joins the emission date chosen by the user with the time of day in ahora,
    // so its date need not be today's.
    l << declaracion(d.cabecera) << d.iso.trimmed() << "<CstmrDrctDbtInitn>"
      << "<GrpHdr>"
      << "<MsgId>" + id_mensaje + "</MsgId>"
      << "<CreDtTm>" + fecha_emision + "T" + ahora.time().toString(QStringLiteral("HH:mm:ss")) + "</CreDtTm>"
      << "<NbOfTxs>" + numero + "</NbOfTxs>"
      << "<CtrlSum>" + control + "</CtrlSum>"
      << "<InitgPty>"
      << "<Nm>" + texto_sepa(d.nombre_presentador, 70) + "</Nm>"
      << "<Id>"
      << "<OrgId>"
      << "<Othr>"
      << "<Id>" + d.identificador + "</Id>"
      << "<SchmeNm>"
      << "<Cd>" + texto_sepa(esquema, 4) + "</Cd>"
      << "</SchmeNm>"
      << "</Othr>"
      << "</OrgId>"
      << "</Id>"
      << "</InitgPty>"
      << "</GrpHdr>"
      << "<PmtInf>"
      << "<PmtInfId>" + fecha_emision + "</PmtInfId>"
      << "<PmtMtd>DD</PmtMtd>"
      << "<NbOfTxs>" + numero + "</NbOfTxs>"
      << "<CtrlSum>" + control + "</CtrlSum>"
      << "<PmtTpInf>"
      << "<SvcLvl>"
      << "<Cd>SEPA</Cd>"
      << "</SvcLvl>"
      << "<LclInstrm>"
      << "<Cd>" + texto_sepa(esquema, 35) + "</Cd>"
      << "</LclInstrm>"
      << "<SeqTp>RCUR</SeqTp>"
      << "<CtgyPurp>"
      << "<Cd>CASH</Cd>"
      << "</CtgyPurp>"
      << "</PmtTpInf>"
      << "<ReqdColltnDt>" + d.fecha_cargo.toString(QStringLiteral("yyyy-MM-dd")) + "</ReqdColltnDt>"
      << "<Cdtr>"
      << "<Nm>" + texto_sepa(d.nombre_acreedor, 70) + "</Nm>"
      << "<PstlAdr>"
      << "<Ctry>" + pais + "</Ctry>"
      << "</PstlAdr>"
      << "</Cdtr>"
      << "<CdtrAcct>"
      << "<Id>"
      << "<IBAN>" + iban_compacto(d.iban_acreedor) + "</IBAN>"
      << "</Id>"
      << "</CdtrAcct>"
      << "<CdtrAgt>"
      << "<FinInstnId>"
      << "<BIC>" + d.bic_acreedor + "</BIC>"
      << "</FinInstnId>"
      << "</CdtrAgt>"
      << "<ChrgBr>SLEV</ChrgBr>"
      << "<CdtrSchmeId>"
      << "<Id>"
      << "<PrvtId>"
      << "<Othr>"
      << "<Id>" + d.identificador + "</Id>"
      << "<SchmeNm>"
      << "<Prtry>SEPA</Prtry>"
      << "</SchmeNm>"
      << "</Othr>"
      << "</PrvtId>"
      << "</Id>"
      << "</CdtrSchmeId>";

    for (const AdeudoSepa& a : adeudos) {
        // The reference "12345678-z" goes out as 123456780z here, and as 123456780Z plus 25 blanks
        // in the mandate.
        const QString referencia = texto_sepa(a.referencia.trimmed(), 35, true);
        // The mandate: the reference in capitals, filled with blanks to 35.
        const QString mandato = texto_sepa(a.referencia.trimmed().toUpper(), 35, true).leftJustified(35, u' ');
        const QString bic = a.bic.trimmed();
        l << "<DrctDbtTxInf>"
          << "<PmtId>"
          << "<EndToEndId>" + referencia + "</EndToEndId>"
          << "</PmtId>"
          << "<InstdAmt Ccy=\"EUR\">" + importe_xml(centimos_importe(a.importe).value_or(0)) + "</InstdAmt>"
          << "<DrctDbtTx>"
          << "<MndtRltdInf>"
          << "<MndtId>" + mandato + "</MndtId>"
          << "<DtOfSgntr>2009-10-31</DtOfSgntr>"
          << "</MndtRltdInf>"
          << "</DrctDbtTx>"
          << "<DbtrAgt>"
          << "<FinInstnId>";
        // The agent element must not stay empty: without a BIC it says NOTPROVIDED, and the bank
        // is to be found from the IBAN.
        if (bic.isEmpty())
            l << "<Othr>"
              << "<Id>NOTPROVIDED</Id>"
              << "</Othr>";
        else l << "<BIC>" + bic + "</BIC>";
        l << "</FinInstnId>"
          << "</DbtrAgt>"
          << "<Dbtr>"
          << "<Nm>" + texto_sepa(a.nombre, 70) + "</Nm>"
          << "<PstlAdr>"
          << "<Ctry>ES</Ctry>"
          << "</PstlAdr>"
          << "</Dbtr>"
          << "<DbtrAcct>"
          << "<Id>"
          << "<IBAN>" + iban_compacto(a.cuenta) + "</IBAN>"
          << "</Id>"
          << "</DbtrAcct>"
          << "<Purp>"
          << "<Cd>LIFI</Cd>"
          << "</Purp>";
        const QString concepto = texto_sepa(a.concepto, 140);
        // The cleaned concept is tested, as one like "###" ends up empty; the whole optional block
        // is then left out instead of writing an empty element.
        if (!concepto.trimmed().isEmpty())
            l << "<RmtInf>"
              << "<Ustrd>" + concepto + "</Ustrd>"
              << "</RmtInf>";
        l << "</DrctDbtTxInf>";
    }
    // Document closes the root opened with the settings' own line, which raiz_valida has held to
    // that element name.
    l << "</PmtInf>"
      << "</CstmrDrctDbtInitn>"
      << "</Document>";
    return l.texto.toUtf8();
}

// Nothing is written when the check fails: the result carries just the message. The callback holds
// references to the arguments, so it is meant to run only during this call.
FicheroRemesa escribir_fichero_sepa(const DatosSepa& datos, const QVector<AdeudoSepa>& adeudos, const QDateTime& ahora)
{
    if (const QString error = comprobar_sepa(datos, adeudos); !error.isEmpty()) return {error, {}};
    // A file of the same day stays: the new one takes the next free number. Date, time
    // to the millisecond and the file's number: a new id for every file.
    return guardar_en_remesas(ahora.date().toString(QStringLiteral("dd-MM-yyyy")), QStringLiteral(".xml"), [&](int n) {
        // The stamp has 17 digits and the number at least three, so file 2 ends in 002, and 15
        // zeros in front complete the 35 characters that the schema allows a message id.
        const QString id =
            (ahora.toString(QStringLiteral("ddMMyyyyHHmmsszzz")) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')))
                .rightJustified(35, u'0');
        return generar_sepa(datos, adeudos, ahora, id);
    });
}

} // namespace velmora

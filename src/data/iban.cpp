/*
 * Computes and checks IBAN check digits and finds a Spanish bank's BIC from the first four digits
 * of the account. cuenta_de_iban relies on iban_valido, which compacts the text, compares its
 * length with the country's and takes the remainder with resto_mod97. calcular_iban has its own
 * remainder by pieces, for accounts made of digits. sacar_bic and entidades_bic read the same bank
 * table. The static lookup tables are filled on first use and only read afterwards.
 */
#include "data/iban.h"

#include <QHash>

namespace velmora {

namespace {

struct Entidad {
    const char16_t* codigo;
    const char16_t* bic;
};

// Spanish banks by entity code.
constexpr Entidad entidades[] = {
    {u"0031", u"ETCHES2GXXX"}, {u"0049", u"BSCHESMMXXX"}, {u"0059", u"MADRESMMXXX"}, {u"0061", u"BMARES2MXXX"},
    {u"0075", u"POPUESMMXXX"}, {u"0078", u"BAPUES22XXX"}, {u"0081", u"BSABESBBXXX"}, {u"0083", u"RENBESMMXXX"},
    {u"0094", u"BVALESMMXXX"}, {u"0122", u"CITIES2XXXX"}, {u"0128", u"BKBKESMMXXX"}, {u"0130", u"CGDIESMMXXX"},
    {u"0131", u"BESMESMMXXX"}, {u"0136", u"AREBESMMXXX"}, {u"0138", u"BKOAES22XXX"}, {u"0154", u"BSUIESMMXXX"},
    {u"0155", u"BRASESMMXXX"}, {u"0156", u"ABNAESMMXXX"}, {u"0160", u"BOTKESMXXXX"}, {u"0168", u"BBRUESMXXXX"},
    {u"0169", u"NACNESMMXXX"}, {u"0182", u"BBVAESMMXXX"}, {u"0186", u"BFIVESBBXXX"}, {u"0188", u"ALCLESMMXXX"},
    {u"0190", u"BBPIESMMXXX"}, {u"0198", u"BCOEESMMXXX"}, {u"0211", u"PROAESMMXXX"}, {u"0216", u"POHIESMMXXX"},
    {u"0219", u"BMCEESMMXXX"}, {u"0220", u"FIOFESM1XXX"}, {u"0229", u"POPLESMMXXX"}, {u"0231", u"DSBLESMMXXX"},
    {u"0232", u"INVLESMMXXX"}, {u"0233", u"POPIESMMXXX"}, {u"0234", u"CCOCESMMXXX"}, {u"0238", u"PSTRESMMXXX"},
    {u"0487", u"GBMNESMMXXX"}, {u"0488", u"BFASESMMXXX"}, {u"1000", u"ICROESMMXXX"}, {u"1459", u"PRABESMMXXX"},
    {u"1460", u"CRESESMMXXX"}, {u"1465", u"INGDESMMXXX"}, {u"1479", u"NATXESMMXXX"}, {u"1497", u"ESSIESMMXXX"},
    {u"1524", u"UBIBESMMXXX"}, {u"2000", u"CECAESMMXXX"}, {u"2013", u"CESCESBBXXX"}, {u"2038", u"CAHMESMMXXX"},
    {u"2045", u"CECAESMM045"}, {u"2048", u"CECAESMM048"}, {u"2056", u"CECAESMM056"}, {u"2080", u"CAGLESMMVIG"},
    {u"2085", u"CAZRES2ZXXX"}, {u"2086", u"CECAESMM086"}, {u"2095", u"BASKES2BXXX"}, {u"2100", u"CAIXESBBXXX"},
    {u"2103", u"UCJAES2MXXX"}, {u"2105", u"CECAESMM105"}, {u"2108", u"CSPAES2L108"}, {u"3025", u"CDENESBBXXX"},
    {u"3035", u"CLPEES2MXXX"}, {u"3058", u"CCRIES2AXXX"}, {u"3081", u"BCOEESMM081"}, {u"3183", u"CASDESBBXXX"},
    {u"3501", u"RENTESMMXXX"}, {u"3524", u"AHCFESMMXXX"}, {u"3563", u"MISVESMMXXX"}, {u"3575", u"INSGESMMXXX"},
    {u"3604", u"CAPIESMMXXX"}, {u"3641", u"LISEESMMXXX"}, {u"3661", u"MLCEESMMXXX"}, {u"3669", u"IVALESMMXXX"},
    {u"3682", u"GVCBESBBETB"}, {u"9000", u"ESPBESMMXXX"}, {u"9020", u"IPAYESMMXXX"}, {u"9091", u"XBCNESBBXXX"},
    {u"9092", u"XRBVES2BXXX"}, {u"9093", u"XRVVESVVXXX"}, {u"9094", u"MEFFESBBXXX"}, {u"9096", u"IBRCESMMXXX"},
};

// The number that the leading digits of the text write (0 when there are none).
qint64 valor_inicial(const QString& texto)
{
    // Stops at the first character that is not 0-9, so "12a4" gives 12. Overflow is not checked:
    // calcular_iban passes at most nine digits, far within qint64.
    qint64 n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9') break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

QString calcular_iban(const QString& cuenta)
{
    // E = 14, S = 28, then 00 for the check digits; remainder by pieces of at most
    // nine digits.
    const QString numero = cuenta + QStringLiteral("142800");
    // The remainder so far, written before the next digits, leaves the same remainder as the whole
    // number. It has at most two digits, so with seven more it stays within nine. The last piece
    // asks for six, but a 20-digit account has three left. For example 210004184 leaves 57,
    // 575020005 leaves 28, 281332142 leaves 35 and 35800 leaves 7.
    qint64 resto = valor_inicial(numero.mid(0, 9)) % 97;
    for (const auto& [inicio, largo] : {std::pair{9, 7}, std::pair{16, 7}, std::pair{23, 6}})
        resto = valor_inicial(QString::number(resto) + numero.mid(inicio, largo)) % 97;
    // The remainder is 0..96, so the result is 98..2, padded to two digits: 7 gives "ES91" and 96
    // gives "ES02". With these digits in place of 00 the whole number leaves 1, which is what
    // iban_valido tests. The account itself is not appended.
    return QStringLiteral("ES%1").arg(98 - resto, 2, 10, QLatin1Char('0'));
}

QString sacar_bic(const QString& iban_o_cuenta)
{
    static const QHash<QString, QString> bics = [] {
        QHash<QString, QString> h;
        for (const Entidad& e : entidades) h.insert(QString::fromUtf16(e.codigo), QString::fromUtf16(e.bic));
        return h;
    }();
    // Twenty characters are taken as an account. From a 24-character Spanish IBAN the last twenty
    // drop "ES" and the check digits. The text must already be compact, as blanks would shift the
    // entity code.
    const QString cuenta = iban_o_cuenta.size() == 20 ? iban_o_cuenta : iban_o_cuenta.right(20);
    return bics.value(cuenta.left(4));
}

QString iban_compacto(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    // isSpace() also covers tabs and no-break blanks. Other characters, such as hyphens, stay and
    // make resto_mod97 refuse the text. Compacting twice changes nothing, so iban_valido may
    // receive text that cuenta_de_iban has already compacted.
    for (const QChar c : texto)
        if (!c.isSpace()) r += c.toUpper();
    return r;
}

QList<QPair<QString, QString>> entidades_bic()
{
    QList<QPair<QString, QString>> r;
    // Walks the array and not the hash of sacar_bic, which has no order to keep.
    for (const Entidad& e : entidades) r.append({QString::fromUtf16(e.codigo), QString::fromUtf16(e.bic)});
    return r;
}

} // namespace velmora

namespace velmora {

namespace {

// IBAN length of each country of the IBAN registry.
int largo_iban_pais(const QString& pais)
{
    static const QHash<QString, int> largos = [] {
        QHash<QString, int> h;
        const std::pair<const char*, int> tabla[] = {
            {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
            {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"DO", 28},
            {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GE", 22}, {"GI", 23},
            {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26},
            {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20},
            {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30},
            {"NL", 18}, {"NO", 15}, {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22},
            {"SA", 24}, {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25}, {"SV", 28},
            {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20},
        };
        // This `pais` is the table's code and hides the function's parameter: the hash is built
        // once, whatever country the first call asks for.
        for (const auto& [pais, largo] : tabla) h.insert(QString::fromLatin1(pais), largo);
        return h;
    }();
    // 0 marks an unknown country, a length that iban_valido never accepts.
    return largos.value(pais, 0);
}

} // namespace

int resto_mod97(const QString& texto)
{
    int resto = 0;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9') {
            // Reducing at each character keeps the number small for a text of any length: it never
            // passes 96 * 100 + 35. An empty text gives 0.
            resto = (resto * 10 + c.digitValue()) % 97;
        } else if (c >= u'A' && c <= u'Z') {
            // A letter counts as two digits, hence the 100: "ES" is 14, then 1428, which leaves
            // 70.
            resto = (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
        } else {
            // Small letters and blanks end here too, so the text must be compact. -1 is never a
            // remainder, so a comparison with 1 fails.
            return -1;
        }
    }
    return resto;
}

QString cuenta_de_iban(const QString& texto)
{
    const QString iban = iban_compacto(texto);
    // A valid text that starts with "ES" has exactly 24 characters, so the last twenty are the
    // whole account.
    if (!iban.startsWith(QStringLiteral("ES")) || !iban_valido(iban)) return {};
    return iban.right(20);
}

bool iban_valido(const QString& texto)
{
    const QString iban = iban_compacto(texto);
    // The minimum comes first because an empty text has size 0, the same 0 that largo_iban_pais
    // gives for an unknown country. It also makes the indexes 2 and 3 below valid.
    if (iban.size() < 5 || iban.size() != largo_iban_pais(iban.left(2))) return false;
    // resto_mod97 takes letters anywhere, so without this test letters in the place of the check
    // digits could still leave 1.
    if (!iban[2].isDigit() || !iban[3].isDigit()) return false;
    // The country and check digits go to the end before the remainder is taken.
    return resto_mod97(iban.mid(4) + iban.left(4)) == 1;
}

} // namespace velmora

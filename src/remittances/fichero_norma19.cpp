#include "remittances/fichero_norma19.h"

#include "data/dinero.h"
#include "remittances/fichero_sepa.h"
#include "remittances/letras_banco.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace velmora {

namespace {

bool solo_digitos(const QString& t)
{
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The widest amount a field of ten digits holds, in cents (99.999.999,99).
constexpr qint64 kMaximoCampoImporte = 9'999'999'999;

QString numero(qint64 n, int ancho) { return QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0')); }
QString blancos(int n) { return QString(n, u' '); }
// Tax ids shorter than their field get leading zeros, as the screen does when typed.
QString nif(const QString& t) { return caracteres_norma19(t.trimmed()).rightJustified(9, u'0'); }
QString referencia(const QString& t) { return caracteres_norma19(t.trimmed()).rightJustified(12, u'0'); }
QString fecha(const QDate& d) { return d.toString(QStringLiteral("ddMMyy")); }

QString quien(const AdeudoNorma19& a, int fila)
{
    const QString n = a.nombre.trimmed();
    return n.isEmpty() ? QStringLiteral("de la fila %1").arg(fila) : QStringLiteral("de ") + n;
}

} // namespace

QString comprobar_norma19(const DatosNorma19& d, const QVector<AdeudoNorma19>& adeudos)
{
    if (d.nombre_presentador.trimmed().isEmpty()) return QStringLiteral("Debe indicar el nombre del Presentador");
    if (d.nif_presentador.trimmed().isEmpty()) return QStringLiteral("Debe indicar el DNI o NIF del Presentador");
    if (d.nombre_ordenante.trimmed().isEmpty()) return QStringLiteral("Debe indicar el nombre del Ordenante");
    if (d.nif_ordenante.trimmed().isEmpty()) return QStringLiteral("Debe indicar el DNI o NIF del Ordenante");
    if (caracteres_norma19(d.cuenta_ordenante).size() != 20)
        return QStringLiteral("El número de cuenta del Ordenante, debe tener 20 caractéres.");
    if (!d.fecha_emision.isValid()) return QStringLiteral("Debe indicar la fecha de emisión");
    if (!d.fecha_cargo.isValid()) return QStringLiteral("Debe indicar la fecha de cargo para los recibos");
    if (!solo_digitos(d.sufijo_presentador))
        return QStringLiteral("El campo Sufijo de los datos del presentador es un campo numérico");
    if (d.sufijo_presentador.size() != 3)
        return QStringLiteral("El campo Sufijo de los datos del presentador, debe tener 3 caractéres. Ejemplo: 123");
    if (!solo_digitos(d.sufijo_ordenante))
        return QStringLiteral("El campo Sufijo de los datos del Ordenante es un campo numérico");
    if (d.sufijo_ordenante.size() != 3)
        return QStringLiteral("El campo Sufijo de los datos del Ordenante, debe tener 3 caractéres. Ejemplo: 123");
    if (!solo_digitos(d.entidad_receptora))
        return QStringLiteral("El campo Entidad de los datos del banco receptor. es un campo numérico");
    if (d.entidad_receptora.size() != 4)
        return QStringLiteral("El campo Entidad de los datos del banco receptor debe tener 4 caractéres");
    if (!solo_digitos(d.oficina_receptora))
        return QStringLiteral("El campo Oficina de los datos del banco receptor. es un campo numérico");
    if (d.oficina_receptora.size() != 4)
        return QStringLiteral("El campo Oficina de los datos del banco receptor debe tener 4 caractéres");
    // The extension becomes part of a file name: no folder may slip in through it.
    if (d.extension.size() != 4 || d.extension.contains(u'/') || d.extension.contains(u'\\')
        || d.extension.contains(QStringLiteral("..")) || d.extension.trimmed() != d.extension
        || caracteres_norma19(d.extension) != d.extension)
        return QStringLiteral("Debe indicar una extensión para el fichero. Ejemplo: .q19, .b19, .txt, .rec o .sop");
    if (nif(d.nif_presentador).size() > 9)
        return QStringLiteral("El DNI o NIF del Presentador no puede tener más de 9 caracteres.");
    if (nif(d.nif_ordenante).size() > 9)
        return QStringLiteral("El DNI o NIF del Ordenante no puede tener más de 9 caracteres.");
    if (adeudos.isEmpty())
        return QStringLiteral("Imposible generar los recibos. Seleccione los recibos emitidos por mes, o inserte un "
                              "nuevo recibo con el botón 'Añadir'");
    qint64 total = 0;
    for (int i = 0; i < adeudos.size(); ++i) {
        const AdeudoNorma19& a = adeudos[i];
        if (referencia(a.referencia).size() > 12)
            return QStringLiteral("La referencia del recibo %1 no puede tener más de 12 caracteres.")
                .arg(quien(a, i + 1));
        if (caracteres_norma19(a.cuenta).size() != 20)
            return QStringLiteral("El número de cuenta del recibo %1 debe tener 20 caractéres.").arg(quien(a, i + 1));
        if (importe_demasiado_grande(a.importe))
            return QStringLiteral("El importe del recibo %1 es demasiado grande.").arg(quien(a, i + 1));
        const auto c = centimos_importe(a.importe);
        if (!c) return QStringLiteral("El importe del recibo %1 no es un número.").arg(quien(a, i + 1));
        if (*c <= 0) return QStringLiteral("El importe del recibo %1 debe ser mayor que 0,00.").arg(quien(a, i + 1));
        if (*c > kMaximoCampoImporte)
            return QStringLiteral("El importe del recibo %1 es demasiado grande.").arg(quien(a, i + 1));
        total += *c;
    }
    // The trailer records carry the sum in the same ten digits as each debit.
    if (total > kMaximoCampoImporte)
        return QStringLiteral("El total de la remesa, %1, no cabe en el fichero Norma 19: no puede pasar de %2. "
                              "Reparta los recibos en varias remesas.")
            .arg(formato_importe_centimos(total), formato_importe_centimos(kMaximoCampoImporte));
    return {};
}

namespace {

// The text in capitals of ISO-8859-1: a letter whose capital the set lacks ("ÿ", "µ",
// whose capital is Greek) is written in capitals of the letters that spell it in both
// bank files (letras_banco: "Y", "U"). Names go in capitals, so a lower-case letter left
// as typed would spoil the record.
QString mayusculas_norma19(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype n = largo_caracter(texto, i);
        const QString c = texto.mid(i, n);
        const QString mayuscula = c.toUpper();
        const bool latina = n == 1 && c[0].unicode() < 256;
        const bool fuera = std::any_of(mayuscula.begin(), mayuscula.end(), [](QChar m) { return m.unicode() >= 256; });
        const std::optional<QString> letras = latina && fuera ? letras_banco(c, 0) : std::nullopt;
        r += letras ? letras->toUpper() : mayuscula;
        i += n;
    }
    return r;
}

} // namespace

QString caracteres_norma19(const QString& texto)
{
    // A letter typed with a separate accent (as web forms send "Jose" + U+0301) is one
    // letter again, ISO-8859-1's own where it has one.
    const QString t = texto.normalized(QString::NormalizationForm_C);
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // C0, DEL and C1 (U+0080..U+009F, which would go out as bytes 0x80..0x9F).
        // Line and paragraph separators and the wide blanks too, as the SEPA file writes them.
        if (c.category() == QChar::Other_Control || c.isSpace()) {
            r += u' ';
        } else if (sin_anchura(t, i)) {
            i += largo_caracter(t, i) - 1; // zero-width marks: no letter to write
        } else if (largo_caracter(t, i) == 2) {
            r += u'?'; // one sign for one character, as the SEPA file writes it
            ++i;
        } else if (c.unicode() < 256) {
            r += c;
        } else {
            r += letras_banco(t, i).value_or(QStringLiteral("?"));
        }
    }
    return r;
}

QString campo_texto_norma19(const QString& texto, int largo)
{
    // Upper case first: it can lengthen a text (ß -> SS), so the cut comes last.
    return caracteres_norma19(mayusculas_norma19(texto)).left(largo).leftJustified(largo, u' ');
}

QByteArray generar_norma19(const DatosNorma19& d, const QVector<AdeudoNorma19>& adeudos)
{
    const QString sufijo_p = d.sufijo_presentador, sufijo_o = d.sufijo_ordenante;
    const QString nif_p = nif(d.nif_presentador), nif_o = nif(d.nif_ordenante);
    QStringList r;
    r << QStringLiteral("5180") + nif_p + sufijo_p + fecha(d.fecha_emision) + blancos(6)
             + campo_texto_norma19(d.nombre_presentador) + blancos(20) + d.entidad_receptora + d.oficina_receptora
             + blancos(66);
    r << QStringLiteral("5380") + nif_o + sufijo_o + fecha(d.fecha_emision) + fecha(d.fecha_cargo)
             + campo_texto_norma19(d.nombre_ordenante) + caracteres_norma19(d.cuenta_ordenante) + blancos(8)
             + QStringLiteral("01") + blancos(64);
    qint64 suma = 0;
    for (const AdeudoNorma19& a : adeudos) {
        const qint64 c = centimos_importe(a.importe).value_or(0);
        suma += c;
        r << QStringLiteral("5680") + nif_o + sufijo_o + referencia(a.referencia) + campo_texto_norma19(a.nombre)
                 + caracteres_norma19(a.cuenta) + numero(c, 10) + blancos(16) + campo_texto_norma19(a.concepto)
                 + blancos(8);
    }
    const qint64 n = adeudos.size();
    r << QStringLiteral("5880") + nif_o + sufijo_o + blancos(72) + numero(suma, 10) + blancos(6) + numero(n, 10)
             + numero(n + 2, 10) + blancos(38);
    r << QStringLiteral("5980") + nif_p + sufijo_p + blancos(52) + QStringLiteral("0001") + blancos(16)
             + numero(suma, 10) + blancos(6) + numero(n, 10) + numero(n + 4, 10) + blancos(38);
    QByteArray bytes;
    for (const QString& registro : r) {
        if (registro.size() != 162) throw std::logic_error("Norma 19 record of the wrong width");
        bytes += registro.toLatin1() + "\r\n";
    }
    return bytes;
}

FicheroRemesa escribir_fichero_norma19(const DatosNorma19& datos, const QVector<AdeudoNorma19>& adeudos,
                                       const QDate& hoy)
{
    if (const QString error = comprobar_norma19(datos, adeudos); !error.isEmpty()) return {error, {}};
    const QByteArray bytes = generar_norma19(datos, adeudos);
    return guardar_en_remesas(hoy.toString(QStringLiteral("dd-MM-yyyy")), datos.extension,
                              [&bytes](int) { return bytes; });
}

} // namespace velmora

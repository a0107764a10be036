/*
 * Fills a contract template by turning the property, client, rental and agency rows into a list of
 * named values and putting each value where its "&&&name&&&" marker stands. Names and values are
 * paired purely by position, so the field list and the sequence of calls in valores_contrato must
 * change together. A value of nothing leaves its marker in the document, while an empty text
 * removes it. Values are escaped for RTF on their way in, and the finished text is turned into
 * 7-bit RTF at the end.
 */
#include "contracts/combinar_contrato.h"

#include "contracts/rtf.h"
#include "data/formatos.h"
#include "data/meses.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

// Only Null gives nothing; a zero amount is a value and gets printed.
ValorCampo importe(const std::optional<double>& v)
{
    if (!v) return std::nullopt;
    return formato_numero(*v);
}

// "nombre apellidos", a Null part counting as empty.
QString nombre_completo(const ValorCampo& nombre, const ValorCampo& apellidos)
{
    // With both parts Null the result is a single space, which still counts as a value, so the
    // marker is replaced.
    return nombre.value_or(QString()) + QLatin1Char(' ') + apellidos.value_or(QString());
}

// An invalid date has no month to name, so it must stop here, before fecha_contrato.
ValorCampo fecha(const QDate& d)
{
    if (!d.isValid()) return std::nullopt;
    return fecha_contrato(d);
}

} // namespace

const QStringList& campos_contrato()
{
    static const QStringList campos = {
        QStringLiteral("Nombre_Propietario"),
        QStringLiteral("Direccion_Propietario"),
        QStringLiteral("Poblacion_Propietario"),
        QStringLiteral("Provincia_Propietario"),
        QStringLiteral("Codigo_Postal_Propietario"),
        QStringLiteral("DNI_Propietario"),
        QStringLiteral("Estado_Civil_Propietario"),
        QStringLiteral("Telefono_Propietario"),
        QStringLiteral("Direccion_Casa"),
        QStringLiteral("Poblacion_Casa"),
        QStringLiteral("Provincia_Casa"),
        QStringLiteral("Codigo_Postal_Casa"),
        QStringLiteral("Precio_Alquiler_Casa"),
        QStringLiteral("Precio_Fianza_Casa"),
        QStringLiteral("Precio_Reserva_Casa"),
        QStringLiteral("Nombre_Cliente"),
        QStringLiteral("Direccion_Cliente"),
        QStringLiteral("Poblacion_Cliente"),
        QStringLiteral("Provincia_Cliente"),
        QStringLiteral("Codigo_Postal_Cliente"),
        QStringLiteral("Estado_Civil_Cliente"),
        QStringLiteral("DNI_Cliente"),
        QStringLiteral("Telefono_Cliente"),
        QStringLiteral("Nombre_Intermediario"),
        QStringLiteral("Direccion_Intermediario"),
        QStringLiteral("Poblacion_Intermediario"),
        QStringLiteral("Provincia_Intermediario"),
        QStringLiteral("Codigo_Postal_Intermediario"),
        QStringLiteral("DNI_Intermediario"),
        QStringLiteral("Fecha_Inicio_Alquiler"),
        QStringLiteral("Fecha_Fin_Alquiler"),
    };
    return campos;
}

const QStringList& campos_insertables()
{
    static const QStringList campos = [] {
        // The editor offers the two dates right after the property's amounts.
        QStringList l = campos_contrato();
        // takeAt needs a valid index, so both date names must stay in campos_contrato under
        // exactly this spelling.
        const QString inicio = l.takeAt(l.indexOf(QStringLiteral("Fecha_Inicio_Alquiler")));
        const QString fin = l.takeAt(l.indexOf(QStringLiteral("Fecha_Fin_Alquiler")));
        const int tras = l.indexOf(QStringLiteral("Precio_Reserva_Casa")) + 1;
        // Both go in at the same index, the end date first, so the start date pushes it one place
        // on. With Precio_Reserva_Casa at index 14, tras is 15: the start ends at 15, the end at
        // 16 and Nombre_Cliente at 17.
        l.insert(tras, fin);
        l.insert(tras, inicio);
        return l;
    }();
    return campos;
}

QString marcador_contrato(const QString& campo) { return QStringLiteral("&&&") + campo + QStringLiteral("&&&"); }

// Expects a valid date. Day and year are padded with zeros to two and four digits.
QString fecha_contrato(const QDate& fecha)
{
    return QStringLiteral("%1 de %2 del año %3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(nombre_mes(fecha.month()).toLower())
        .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

QVector<std::pair<QString, ValorCampo>> valores_contrato(const FuentesContrato& f)
{
    const QStringList& n = campos_contrato();
    QVector<std::pair<QString, ValorCampo>> v;
    v.reserve(n.size());
    int i = 0;
    // Each call takes the next name in the list, so there must be exactly 31 calls in the list's
    // order. A call left out would shift every later value onto the wrong name; one too many would
    // read past the end.
    auto poner = [&](const ValorCampo& valor) { v.push_back({n[i++], valor}); };
    const auto& casa = f.casa;
    // The member pointer picks the column, so the test for a missing property is written once. The
    // client and the agency have the same helper.
    const auto de_casa = [&](ValorCampo CasaContrato::*c) { return casa ? (*casa).*c : std::nullopt; };
    poner(casa ? ValorCampo(nombre_completo(casa->nombre, casa->apellidos)) : std::nullopt);
    poner(de_casa(&CasaContrato::direccion));
    poner(de_casa(&CasaContrato::poblacion));
    poner(de_casa(&CasaContrato::provincia));
    poner(de_casa(&CasaContrato::codigo_postal));
    poner(de_casa(&CasaContrato::dni));
    poner(de_casa(&CasaContrato::estado_civil));
    poner(de_casa(&CasaContrato::telefono));
    poner(de_casa(&CasaContrato::direccion_casa));
    poner(de_casa(&CasaContrato::poblacion_casa));
    poner(de_casa(&CasaContrato::provincia_casa));
    poner(de_casa(&CasaContrato::codigo_postal_casa));
    // One branch runs whichever case applies, so the rent always takes its one place. The tenant's
    // price needs both the price and the commission; if either is Null the marker stays.
    if (!casa) poner(QString()); // no property: nothing to price, the marker goes
    else if (!casa->precio || !casa->comision) poner(std::nullopt);
    else poner(formato_numero(precio_inquilino(*casa->precio, *casa->comision)));
    poner(casa ? importe(casa->fianza) : std::nullopt);
    poner(casa ? importe(casa->reserva) : std::nullopt);

    const auto& cli = f.cliente;
    const auto de_cliente = [&](ValorCampo ClienteContrato::*c) { return cli ? (*cli).*c : std::nullopt; };
    poner(cli ? ValorCampo(nombre_completo(cli->nombre, cli->apellidos)) : std::nullopt);
    poner(de_cliente(&ClienteContrato::direccion));
    poner(de_cliente(&ClienteContrato::poblacion));
    poner(de_cliente(&ClienteContrato::provincia));
    poner(de_cliente(&ClienteContrato::codigo_postal));
    // The client's marital status comes before the DNI, the reverse of the owner's fields, as in
    // the name list.
    poner(de_cliente(&ClienteContrato::estado_civil));
    poner(de_cliente(&ClienteContrato::dni));
    poner(de_cliente(&ClienteContrato::telefono));

    const auto& ag = f.agencia;
    const auto de_agencia = [&](ValorCampo AgenciaContrato::*c) { return ag ? (*ag).*c : std::nullopt; };
    poner(de_agencia(&AgenciaContrato::nombre));
    poner(de_agencia(&AgenciaContrato::direccion));
    poner(de_agencia(&AgenciaContrato::poblacion));
    poner(de_agencia(&AgenciaContrato::provincia));
    poner(de_agencia(&AgenciaContrato::cp));
    poner(de_agencia(&AgenciaContrato::nif));

    poner(f.alquiler ? fecha(f.alquiler->desde) : std::nullopt);
    poner(f.alquiler ? fecha(f.alquiler->hasta) : std::nullopt);
    return v;
}

QString combinar_contrato(const QString& plantilla, const FuentesContrato& f)
{
    QString texto = plantilla;
    for (const auto& [campo, valor] : valores_contrato(f)) {
        if (!valor) continue;
        const QString marca = marcador_contrato(campo);
        const QString rtf = escapar_rtf(*valor);
        qsizetype desde = 0;
        while (true) {
            const qsizetype pos = texto.indexOf(marca, desde, Qt::CaseSensitive);
            if (pos < 0) break;
            // What follows a control word standing right before the marker must not
            // run into it.
            const QString puesto = tras_palabra_de_control(texto, pos) ? QLatin1Char(' ') + rtf : rtf;
            // RTF takes one space after a control word as its end and does not print it. After
            // "\b" the value "Ana" would otherwise read as the control word "\bAna"; with the
            // space it prints as Ana.
            texto.replace(pos, marca.size(), puesto);
            // The search goes on behind the inserted text, so a value holding its own marker
            // cannot make the loop run forever.
            desde = pos + puesto.size();
        }
    }
    // Done last so that it covers the template's own characters as well as the values.
    return rtf_7_bits(texto);
}

} // namespace velmora

#pragma once
// The SEPA direct-debit file (pain.008.001.02) of a remittance.

#include "remittances/carpeta_remesas.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace velmora {

// The presenter and creditor data and the two dates, as the screen holds them.
struct DatosSepa {
    QString nombre_presentador;
    QString identificador; // creditor identifier (ES..ZZZ........)
    QString tipo_adeudos;  // scheme: CORE, COR1, B2B
    QString nombre_acreedor;
    QString pais_acreedor; // empty becomes "ES"
    QString iban_acreedor;
    QString bic_acreedor;
    QDate fecha_emision;
    QDate fecha_cargo;
    QString cabecera; // XML declaration line (its encoding is always UTF-8)
    QString iso;      // the Document element's opening line
};

// One debit: a grid row with the yes mark.
struct AdeudoSepa {
    QString referencia; // DNI made into a reference
    QString nombre;
    QString concepto;
    QString cuenta;       // the debtor's IBAN
    QString importe;      // as shown: "1.234,56"
    QString bic;          // empty when unknown
    qint64 id_recibo = 0; // 0 for a receipt typed by hand
};

inline const QString cabecera_sepa_defecto =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
inline const QString iso_sepa_defecto =
    QStringLiteral("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\">");

// The reason the data or a debit cannot go into a file (the field named), or ""
// when everything may be written. Checked before any file is touched.
QString comprobar_sepa(const DatosSepa& datos, const QVector<AdeudoSepa>& adeudos);

// A text in the characters that banks take in SEPA files (accents and other letters
// made plain, ñ -> n, ª º and control characters removed, blanks of any kind a blank),
// cut to `largo` and then escaped for XML.
// `identificador` also turns hyphens into zeros, as references are written.
QString texto_sepa(const QString& texto, int largo, bool identificador = false);

// The file's bytes (UTF-8, CR LF). `ahora` gives the creation time; `id_mensaje`
// the message id (unique per file). Call comprobar_sepa first: the data are
// taken as they stand.
QByteArray generar_sepa(const DatosSepa& datos, const QVector<AdeudoSepa>& adeudos, const QDateTime& ahora,
                        const QString& id_mensaje);

// An amount text in cents ("1.234,56" -> 123456); nothing when it is not a number
// or is beyond the money range (then importe_demasiado_grande says so).
std::optional<qint64> centimos_importe(const QString& importe);
bool importe_demasiado_grande(const QString& importe);

// Checks, then writes Remesas/<dd-mm-yyyy>.xml in the data folder; a file of that
// day already there is kept and the new one gets "_2", "_3"... Nothing is written
// when a check fails.
FicheroRemesa escribir_fichero_sepa(const DatosSepa& datos, const QVector<AdeudoSepa>& adeudos,
                                    const QDateTime& ahora = QDateTime::currentDateTime());

} // namespace velmora

#pragma once
// The Norma 19 direct-debit file: 162-byte ISO-8859-1 records ending in CR LF.

#include "remittances/carpeta_remesas.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace velmora {

struct DatosNorma19 {
    QString nombre_presentador;
    QString nif_presentador;
    QString sufijo_presentador;
    QString nombre_ordenante;
    QString nif_ordenante;
    QString sufijo_ordenante;
    QString cuenta_ordenante;  // 20 characters
    QString entidad_receptora; // the box captioned "Entidad:" (Text_Oficina)
    QString oficina_receptora; // the box captioned "Oficina:" (Text_Entidad)
    QDate fecha_emision;
    QDate fecha_cargo;
    QString extension = QStringLiteral(".q19");
};

// A grid row marked to be sent.
struct AdeudoNorma19 {
    QString referencia; // up to 12
    QString nombre;
    QString concepto;
    QString cuenta;  // 20 characters
    QString importe; // as shown: "1.234,56"
};

// The first reason the data or a debit cannot be written (the screen's checks in
// their order, then the fields that would not fit), or "".
QString comprobar_norma19(const DatosNorma19& datos, const QVector<AdeudoNorma19>& adeudos);

// A text as the records take it: control characters become blanks, a letter typed
// with a separate accent is composed, characters ISO-8859-1 lacks are spelt as the SEPA
// file spells them (letras_banco: accents dropped, "€" EUR), "?" for the rest. Every
// field typed by the user goes through it.
QString caracteres_norma19(const QString& texto);

// A name or concept field: upper case, characters ISO-8859-1 lacks replaced, cut
// and filled with blanks to `largo`.
QString campo_texto_norma19(const QString& texto, int largo = 40);

// The file's bytes. Call comprobar_norma19 first.
QByteArray generar_norma19(const DatosNorma19& datos, const QVector<AdeudoNorma19>& adeudos);

// Checks, then writes Remesas/<dd-mm-yyyy><extension> in the data folder (the day
// of `hoy`); a file of that name already there is kept and the new one gets "_2",
// "_3"... before the extension.
FicheroRemesa escribir_fichero_norma19(const DatosNorma19& datos, const QVector<AdeudoNorma19>& adeudos,
                                       const QDate& hoy = QDate::currentDate());

} // namespace velmora

#pragma once
// One payment to a property's owner (`recibos_propietarios`, owned by this subsystem):
// amounts in integer cents, the second payment of a month and year, and the writes of
// the owner payment screen, one transaction each. Functions throw ErrorBD and show no
// message.

#include "data/dinero.h"

#include <QDate>
#include <QString>
#include <optional>

namespace velmora {

using CentimosPago = Centimos;

struct PagoPropietario {
    qint64 id = 0;
    qint64 id_casa = 0;
    QDate fecha;
    QString mes, anio, concepto, direccion_casa;
    CentimosPago importe = 0;         // rent passed on
    CentimosPago pago_adicional = 0;  // electricity
    CentimosPago pago_adicional1 = 0; // water
    CentimosPago pago_adicional2 = 0; // first other payment (retention)
    CentimosPago otros_pagos = 0;     // second other payment (tax)
    CentimosPago comision = 0;        // fees
    CentimosPago fianza = 0;          // deposit
    QString text_otros, text_otros1;  // captions of the two other payments
    bool pagado = false;
    bool pagado_banco = false;
    QString banco, numero_cuenta;
    QString plantilla;

    // The stored total: the seven amounts added, so a printed receipt adds up; beyond
    // the range it throws ImporteGrande.
    CentimosPago total() const;
};

std::optional<PagoPropietario> leer_pago_propietario(qint64 id);

// True when another payment (id other than `excluir`) of the property has that month
// and year; the month is compared without regard to case.
bool existe_pago_propietario_mes(qint64 id_casa, const QString& mes, const QString& anio, qint64 excluir = 0);

// What a new payment of a property starts from.
struct PresetPagoPropietario {
    qint64 id_casa = 0;
    QString direccion;
    QString propietario;      // "nombre apellidos"
    CentimosPago importe = 0; // the rental's owner amount, else its price, else the property's
    bool con_banco = false;   // the property has both a bank and an account
    QString banco, numero_cuenta;
    std::optional<QString> text_otros;  // retention caption, when the property has a retention (0 too)
    CentimosPago retencion = 0;         // negative
    std::optional<QString> text_otros1; // tax caption, when the property has a tax rate above 0
    CentimosPago impuesto = 0;
};
std::optional<PresetPagoPropietario> preset_pago_propietario(qint64 id_casa);

// Properties with a current rental, in the order active properties are stored.
struct CasaPagable {
    qint64 id = 0;
    QString direccion;
};
QVector<CasaPagable> casas_con_alquiler();

// Adds the payment dated `hoy`; with `pagado_banco` the property's bank and account are
// stored, otherwise two empty texts. `plantilla` is not written. Gives the new id.
qint64 guardar_pago_propietario(PagoPropietario p, const QDate& hoy);

enum class ResultadoModificarPago { Modificado, MesRepetido, NoExiste };
// Rewrites month, year, concept, amounts, captions, states, bank data and template of
// the payment `p.id`; refused (nothing written) when another payment of the same
// property holds the new month and year, checked inside the writing transaction.
ResultadoModificarPago modificar_pago_propietario(const PagoPropietario& p);

// False when the payment no longer exists.
bool eliminar_pago_propietario(qint64 id);

} // namespace velmora

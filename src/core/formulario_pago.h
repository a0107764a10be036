#pragma once
// The amount part of the payment screens (a client's receipt, a payment to an owner):
// the seven amount boxes with their captions, the two "Otros Pagos:" caption boxes of
// the other payments, the IVA/IGIG prompt of the second one, and the reading of an
// amount box in cents. The screens keep their controls; what sets them apart is in
// the options.

#include "core/cajas.h"
#include "data/dinero.h"

#include <QString>
#include <array>
#include <span>

class QEvent;
class QObject;
class QWidget;

namespace velmora {

// The caption boxes' text while the user has typed none.
QString otros_pagos();

struct OpcionesFormularioPago {
    int otros2 = 10; // the index of the second other payment's box
    // Names of the two caption boxes (first and second other payment).
    QString rotulo_otros, rotulo_otros2;
    // Names of the captions of the rent, electricity, water, fees and deposit boxes.
    std::array<QString, 5> rotulos;
    // The tax caption shows the percentage as typed ("21,0") rather than as a number ("21").
    bool porcentaje_como_tecleado = false;
};

class FormularioPago {
public:
    // `cajas` are the screen's Text_Pagos, indexed by their control index: the boxes
    // 2 to 7 and `otros2` are created here on `marco`, as are the two caption boxes.
    // `pantalla` filters their focus and handles their Enter key.
    FormularioPago(QWidget* pantalla, QWidget* marco, std::span<CajaTexto*> cajas, const OpcionesFormularioPago& o);

    CajaTexto* rotulo_otros() const { return rotulo_otros_; }
    CajaTexto* rotulo_otros2() const { return rotulo_otros2_; }

    // Tab order: antes, rent, electricity, water, first caption and amount, second
    // caption and amount, fees, deposit, despues.
    void orden_tabulacion(QWidget* antes, QWidget* despues) const;
    // Both caption boxes back to "Otros Pagos:".
    void restablecer_rotulos() const;
    // A caption box emptied on focus while it says "Otros Pagos:", given it back when left empty.
    void foco(QObject* objeto, const QEvent* e) const;

    // The box's caption for a message: "Pago Luz", or an other payment's own.
    QString campo(int indice) const;
    // The box's amount: empty or not a number is 0; beyond the range throws ImporteGrande.
    Centimos importe(int indice) const;

    // Enter in the second caption box: when it says "iva" or "igig" (any case), asks for
    // the percentage until a number or nothing comes; the second other payment becomes
    // that percentage of the rent, and the caption tells the rate. A result beyond the
    // range is refused with its message and nothing changes.
    void atajo_impuesto(QWidget* padre) const;

private:
    std::span<CajaTexto*> cajas_;
    CajaTexto* rotulo_otros_ = nullptr;
    CajaTexto* rotulo_otros2_ = nullptr;
    OpcionesFormularioPago o_;
};

} // namespace velmora

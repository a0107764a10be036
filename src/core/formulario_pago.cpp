/*
 * Builds the amount boxes of a payment screen on its frame and serves them afterwards: tab order,
 * caption placeholders, amounts in cents and the tax prompt. The boxes are stored in the screen's
 * own array through a span, so form and screen see the same pointers and that array must outlive
 * the form. The two caption boxes double as data, since their text names the other payments in
 * messages and triggers the tax prompt. The constructor has to run before any other method, as it
 * creates the boxes they use.
 */
#include "core/formulario_pago.h"

#include "core/controles.h"
#include "core/pantalla.h"
#include "core/servicios.h"

#include <QEvent>
#include <QLineEdit>

#include <iterator>

namespace velmora {

namespace {

// Lets a caption such as "Otros Pagos:" stand as a field name in a message; one colon at most is
// removed.
QString sin_dos_puntos(QString t)
{
    t = t.trimmed();
    if (t.endsWith(u':')) t.chop(1);
    return t;
}

} // namespace

QString otros_pagos() { return QStringLiteral("Otros Pagos:"); }

FormularioPago::FormularioPago(QWidget* pantalla, QWidget* marco, std::span<CajaTexto*> cajas,
                               const OpcionesFormularioPago& o)
    : cajas_(cajas), o_(o)
{
    // One row per box: control index, caption index, caption text and top position. The rows of
    // the two other payments have no fixed caption, because an editable box is created at the same
    // height further down.
    const struct {
        int indice;
        int rotulo; // in o.rotulos; -1: an other payment, captioned by its own box
        const char* texto;
        int arriba;
    } importes[] = {{2, 0, "Importe Alquiler:", 1200},
                    {3, 1, "Pago Luz:", 1560},
                    {4, 2, "Pago Agua:", 1920},
                    {5, -1, nullptr, 2280},
                    {o.otros2, -1, nullptr, 2640},
                    {6, 3, "Honorarios:", 3000},
                    {7, 4, "Fianza:", 3360}};
    for (const auto& i : importes) {
        if (i.rotulo >= 0)
            crear_rotulo(marco, o.rotulos[size_t(i.rotulo)], QString::fromUtf8(i.texto), 2175, i.arriba + 15);
        // The span must reach index 7 and `otros2`, since the slot is written without a range
        // check.
        cajas_[size_t(i.indice)] = crear_caja(marco, QStringLiteral("Text_Pagos(%1)").arg(i.indice), 2250, i.arriba,
                                              1800);
        cajas_[size_t(i.indice)]->setAlignment(Qt::AlignRight);
    }
    rotulo_otros_ = crear_caja(marco, o.rotulo_otros, 150, 2280, 2025);
    rotulo_otros2_ = crear_caja(marco, o.rotulo_otros2, 150, 2640, 2025);
    for (CajaTexto* t : {rotulo_otros_, rotulo_otros2_}) {
        t->setAlignment(Qt::AlignRight);
        t->setText(otros_pagos());
        // The screen receives the focus events of both boxes; the placeholder comes and goes only
        // when those events are handed to foco.
        t->installEventFilter(pantalla);
        Pantalla::enter_propio(t);
    }
}

void FormularioPago::orden_tabulacion(QWidget* antes, QWidget* despues) const
{
    QWidget* const orden[] = {antes,         cajas_[2], cajas_[3],      cajas_[4],
                              rotulo_otros_, cajas_[5], rotulo_otros2_, cajas_[size_t(o_.otros2)],
                              cajas_[6],     cajas_[7], despues};
    // Qt links the widgets pair by pair, so the pairs must run from first to last for the chain to
    // hold.
    for (size_t i = 1; i < std::size(orden); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void FormularioPago::restablecer_rotulos() const
{
    rotulo_otros_->setText(otros_pagos());
    rotulo_otros2_->setText(otros_pagos());
}

void FormularioPago::foco(QObject* objeto, const QEvent* e) const
{
    if (objeto != rotulo_otros_ && objeto != rotulo_otros2_) return;
    // The comparison above has shown that the object is one of our two boxes, so the cast needs no
    // check of its own.
    auto* t = static_cast<CajaTexto*>(objeto);
    if (e->type() == QEvent::FocusIn && t->text() == otros_pagos()) t->clear();
    if (e->type() == QEvent::FocusOut && t->text().isEmpty()) t->setText(otros_pagos());
}

QString FormularioPago::campo(int indice) const
{
    switch (indice) {
    case 2: return QStringLiteral("Importe Alquiler");
    case 3: return QStringLiteral("Pago Luz");
    case 4: return QStringLiteral("Pago Agua");
    case 5: return sin_dos_puntos(rotulo_otros_->text());
    case 6: return QStringLiteral("Honorarios");
    case 7: return QStringLiteral("Fianza");
    // Stands for `otros2`, whose index is an option and cannot be a case label; every index not
    // listed above lands here too.
    default: return sin_dos_puntos(rotulo_otros2_->text());
    }
}

Centimos FormularioPago::importe(int indice) const
{
    return importe_caja(cajas_[size_t(indice)]->text(), campo(indice));
}

void FormularioPago::atajo_impuesto(QWidget* padre) const
{
    const QString texto = rotulo_otros2_->text();
    const QString clave = texto.toLower();
    // The match is on the whole text, without trimming. Once the rate has been added, "iva (21%):"
    // no longer matches, so a second Enter does not ask again.
    if (clave != QLatin1String("iva") && clave != QLatin1String("igig")) return;
    const QString nombre = clave.toUpper();
    for (;;) {
        const std::optional<QString> r = dialogos().pedir_texto(padre, nombre,
                                                                QStringLiteral("Indique el % de ") + nombre, QString());
        // Cancelling or leaving the answer blank ends the prompt with caption and amount as they
        // were.
        if (!r || r->trimmed().isEmpty()) return;
        const std::optional<double> p = leer_numero(*r);
        if (!p) {
            mensaje(QStringLiteral("Debe escribir un número entero."), Botones::Aceptar, Icono::Critico);
            continue;
        }
        Centimos c = 0;
        // The sum is done before either box is written, so a result out of range leaves both
        // untouched. A rent of 600,00 at 21 gives 126,00.
        try {
            // An empty or unreadable rent counts as 0.
            c = porcentaje_de(importe(2), *p, sin_dos_puntos(texto));
        } catch (const ImporteGrande& e) {
            avisar_importe_grande(e);
            return;
        }
        // For the answer "21,0" the caption reads "iva (21,0%):" as typed, or "iva (21%):" through
        // formato_numero.
        const QString tasa = o_.porcentaje_como_tecleado ? r->trimmed() : formato_numero(*p);
        rotulo_otros2_->setText(texto + QStringLiteral(" (") + tasa + QStringLiteral("%):"));
        cajas_[size_t(o_.otros2)]->setText(texto_centimos(c));
        return;
    }
}

} // namespace velmora

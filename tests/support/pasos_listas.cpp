/*
 * Checks that the arrow keys move a combo box from the item it shows. pasa_desde_lo_mostrado first
 * compares the shown text with the list and the current index, then has paso press one key at a
 * time and compare the text after it. The first mismatch ends the check, and its message carries
 * the box's name and both texts.
 */
#include "support/pasos_listas.h"

#include "support/pulsar.h"

#include <QLineEdit>

namespace velmora::prueba {

namespace {

// Presses `k` and tells whether the box then shows `esperado`.
::testing::AssertionResult paso(QComboBox* l, Qt::Key k, const QString& esperado)
{
    const QString antes = l->currentText();
    if (!tecla(l, k)) return ::testing::AssertionFailure() << "no se puede pulsar en " << l->objectName().toStdString();
    if (l->currentText() == esperado) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << l->objectName().toStdString() << ": desde '" << antes.toStdString() << "', "
                                         << (k == Qt::Key_Up ? "Arriba" : "Abajo") << " da '"
                                         << l->currentText().toStdString() << "' y no '" << esperado.toStdString()
                                         << "'";
}

} // namespace

::testing::AssertionResult pasa_desde_lo_mostrado(QComboBox* l)
{
    const std::string nombre = l->objectName().toStdString();
    const QString mostrado = l->currentText();
    const int i = l->findText(mostrado);
    if (i < 0)
        return ::testing::AssertionFailure()
               << nombre << " muestra '" << mostrado.toStdString() << "', que no está en su lista";
    if (l->currentIndex() != i)
        return ::testing::AssertionFailure()
               << nombre << " muestra '" << mostrado.toStdString() << "' pero su elemento actual es '"
               << l->itemText(l->currentIndex()).toStdString() << "'";
    // Three items are the least the rest can work with: the retyping step may need index 2, so a
    // shorter list passes on the checks above alone.
    if (l->count() < 3) return ::testing::AssertionSuccess();
    // Toward the list's inside, then back.
    const bool primero = i == 0;
    const Qt::Key ida = primero ? Qt::Key_Down : Qt::Key_Up, vuelta = primero ? Qt::Key_Up : Qt::Key_Down;
    if (auto r = paso(l, ida, l->itemText(primero ? 1 : i - 1)); !r) return r;
    if (auto r = paso(l, vuelta, mostrado); !r) return r;
    // A text typed over it, another item's, is where the keys start from.
    if (l->isEditable()) {
        // Picks an item other than the shown one that also has a neighbour above. With i = 1 it is
        // 2, so Up must give item 1 and Down item 2 again; with i = 0 or i = 2 it is 1.
        const int otro = i == 1 ? 2 : 1;
        reescribir(l->lineEdit(), l->itemText(otro));
        if (auto r = paso(l, Qt::Key_Up, l->itemText(otro - 1)); !r) return r;
        if (auto r = paso(l, Qt::Key_Down, l->itemText(otro)); !r) return r;
    }
    return ::testing::AssertionSuccess();
}

} // namespace velmora::prueba

#pragma once
// Pressing what the user presses: a click on a button that the user can see and
// reach, or a key on the widget that has it.

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace velmora::prueba {

// Clicks `boton` as the mouse would; a hidden or greyed button fails the test and
// is not clicked.
inline bool pulsar(QWidget* boton, Qt::MouseButton tecla = Qt::LeftButton)
{
    if (!boton) {
        ADD_FAILURE() << "no such control";
        return false;
    }
    if (!boton->isVisible() || !boton->isEnabled()) {
        ADD_FAILURE() << boton->objectName().toStdString() << " cannot be pressed (hidden or greyed)";
        return false;
    }
    QTest::mouseClick(boton, tecla, Qt::NoModifier, boton->rect().center());
    return true;
}

// Clicks (or double-clicks) the cell (fila, columna) of a list grid as the mouse would.
inline bool pulsar_celda(QTableView* grid, int fila, int columna, bool doble = false)
{
    const QRect celda = grid->visualRect(grid->model()->index(fila, columna));
    if (!grid->isVisible() || celda.isEmpty()) {
        ADD_FAILURE() << "cell " << fila << "," << columna << " of " << grid->objectName().toStdString()
                      << " cannot be clicked";
        return false;
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    if (doble) {
        // A widget's double click is a click, then the double-click press and its release.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    }
    return true;
}

// Puts `ventana` on screen as the active window, so that keys reach the control
// with the focus as they do for the user.
inline bool activar_ventana(QWidget* ventana)
{
    if (!ventana->isVisible()) ventana->show();
    ventana->activateWindow();
    return QTest::qWaitForWindowActive(ventana);
}

} // namespace velmora::prueba

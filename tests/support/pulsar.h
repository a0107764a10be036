#pragma once
// Pressing what the user presses: a click on a button that the user can see and
// reach, or a key on the widget that has it.

#include <QAbstractButton>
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

} // namespace velmora::prueba

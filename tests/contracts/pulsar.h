#pragma once
// What the user does on a screen of the contracts suite: press a button the user can
// see and reach, pick an entry of a list with the keyboard.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QToolBar>
#include <gtest/gtest.h>

namespace velmora::prueba {

inline void pulsar(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " is greyed";
    b->click();
}

// A toolbar button, through the button the toolbar shows for it.
inline void pulsar(QToolBar* barra, QAction* a)
{
    ASSERT_NE(a, nullptr);
    pulsar(qobject_cast<QAbstractButton*>(barra->widgetForAction(a)));
}

// Picks entry `i` of a drop-down list as the arrow key does (the list's own choice).
inline void elegir(QComboBox* c, int i)
{
    ASSERT_LT(i, c->count());
    c->setCurrentIndex(i - 1);
    QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(c, &abajo);
    ASSERT_EQ(c->currentIndex(), i);
}

inline void elegir(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    elegir(c, i);
}

} // namespace velmora::prueba

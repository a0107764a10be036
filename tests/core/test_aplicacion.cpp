// The start-up set-up: Qt's own dialogs in Spanish, the named fonts drawn with the
// free fonts chosen for them, the program icon.
#include "core/aplicacion.h"

#include <QAction>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace velmora;

namespace {

QStringList textos_acciones(const QList<QAction*>& acciones)
{
    QStringList r;
    for (const QAction* a : acciones) r << a->text() << a->toolTip();
    return r;
}

TEST(Aplicacion, LosDialogosDeQtHablanEspanol)
{
    preparar_aplicacion();   // the test main ran it already: a second run changes nothing
    QPrinter impresora;
    QPrintDialog impresion(&impresora);
    EXPECT_EQ(impresion.windowTitle(), QStringLiteral("Imprimir"));
    const auto* propiedades = impresion.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(propiedades, nullptr);
    EXPECT_EQ(propiedades->text().remove(u'&'), QStringLiteral("Propiedades"));

    QPrintPreviewDialog vista(&impresora);
    const QStringList tips = textos_acciones(vista.findChildren<QAction*>());
    for (const char* esperado : {"Página siguiente", "Página anterior", "Imprimir", "Configuración de página"})
        EXPECT_TRUE(tips.contains(QString::fromUtf8(esperado))) << esperado << "\n" << tips.join(u'|').toStdString();

    QLineEdit caja;
    const std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    QStringList entradas;
    for (const QAction* a : menu->actions()) entradas << a->text().remove(u'&').section(u'\t', 0, 0);
    for (const char* esperado : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Seleccionar todo"})
        EXPECT_TRUE(entradas.contains(QString::fromUtf8(esperado))) << esperado << "\n" << entradas.join(u'|').toStdString();
}

TEST(Aplicacion, CadaFuenteNombradaSeDibujaConSuFuenteLibre)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Arial", "Liberation Sans"},      {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},        {"Tahoma", "Liberation Sans"},           {"Segoe UI", "Liberation Sans"},
    };
    for (const auto& [nombrada, libre] : casos) {
        EXPECT_EQ(fuente_libre(QString::fromLatin1(nombrada)), QString::fromLatin1(libre)) << nombrada;
        for (const bool negrita : {false, true}) {
            QFont f(QString::fromLatin1(nombrada), 10);
            f.setBold(negrita);
            EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(libre)) << nombrada << (negrita ? " bold" : "");
        }
    }
    EXPECT_EQ(fuente_libre(QStringLiteral("DejaVu Sans Mono")), QStringLiteral("DejaVu Sans Mono"));
}

TEST(Aplicacion, ElIconoDelProgramaEstaEnCadaVentana)
{
    const QIcon icono = icono_programa();
    EXPECT_FALSE(icono.isNull());
    for (int lado : {16, 32, 48, 256}) EXPECT_EQ(icono.pixmap(lado, lado).size(), QSize(lado, lado)) << lado;
    QWidget ventana;
    EXPECT_EQ(ventana.windowIcon().pixmap(32, 32).toImage(), icono.pixmap(32, 32).toImage());
}

} // namespace

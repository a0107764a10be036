// The start-up set-up: Qt's own dialogs in Spanish, the named fonts drawn with the
// free fonts chosen for them, the program icon; and the application object, which
// keeps the program open when a handler lets an exception through.
#include "core/aplicacion.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "support/dobles.h"

#include <QAction>
#include <QCursor>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace velmora;

// The leak checker's switches, present when the suite runs sanitized (.ci/run).
extern "C" {
__attribute__((weak)) void __lsan_disable();
__attribute__((weak)) void __lsan_enable();
}

namespace {

// Qt is not written for exceptions: one that unwinds through its event delivery leaves
// that delivery's own temporaries behind (a few hundred bytes, some holding on to what
// the button allocated). The net keeps the program open at that price, so the leak
// checker does not count what the button and its throwing presses allocate.
class SinContarFugasDeQt {
public:
    SinContarFugasDeQt()
    {
        if (__lsan_disable) __lsan_disable();
    }
    ~SinContarFugasDeQt() { terminar(); }
    void terminar()
    {
        if (std::exchange(activo_, false) && __lsan_enable) __lsan_enable();
    }

private:
    bool activo_ = true;
};

// Records also the pointer the user sees the message with.
class MensajesConPuntero : public prueba::MensajesPrueba {
public:
    std::vector<Qt::CursorShape> punteros;
    Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) override
    {
        const QCursor* c = QApplication::overrideCursor();
        punteros.push_back(c ? c->shape() : Qt::ArrowCursor);
        return MensajesPrueba::mostrar(texto, botones, icono, titulo);
    }
};

QStringList registrados;
void registrar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg && QByteArrayView(contexto.category) == "velmora") registrados << texto;
}

QStringList textos_acciones(const QList<QAction*>& acciones)
{
    QStringList r;
    for (const QAction* a : acciones) r << a->text() << a->toolTip();
    return r;
}

TEST(Aplicacion, LosDialogosDeQtHablanEspanol)
{
    preparar_aplicacion(); // the test main ran it already: a second run changes nothing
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
        EXPECT_TRUE(entradas.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                    << entradas.join(u'|').toStdString();
}

TEST(Aplicacion, CadaFuenteNombradaSeDibujaConSuFuenteLibre)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},   {"Tahoma", "Liberation Sans"},           {"Segoe UI", "Liberation Sans"},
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

// A button whose handler throws: the user reads the error, it is logged, and the
// program goes on (the same button works again).
TEST(Aplicacion, UnaExcepcionDeUnManejadorSeAvisaYElProgramaSigue)
{
    ASSERT_NE(dynamic_cast<Aplicacion*>(QCoreApplication::instance()), nullptr);
    MensajesConPuntero mensajes;
    usar_servicio_mensajes(&mensajes);
    registrados.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(registrar);
    SinContarFugasDeQt sin_contar;
    QWidget ventana;
    auto* boton = new QPushButton(QStringLiteral("Generar"), &ventana);
    boton->resize(120, 30);
    int pulsaciones = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        ++pulsaciones;
        if (pulsaciones == 1) throw std::logic_error("Norma 19 record of the wrong width");
        throw ErrorBD(QStringLiteral("la base de datos está bloqueada"));
    });
    ventana.show();
    QApplication::setOverrideCursor(Qt::WaitCursor); // a wait the handler never ended
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::mouseClick(boton, Qt::LeftButton);
    sin_contar.terminar();
    const QCursor* despues = QApplication::overrideCursor();
    const Qt::CursorShape sigue = despues ? despues->shape() : Qt::ArrowCursor;
    QApplication::restoreOverrideCursor();
    qInstallMessageHandler(anterior);
    usar_servicio_mensajes(nullptr);

    EXPECT_EQ(pulsaciones, 2);
    ASSERT_EQ(mensajes.vistos.size(), 2u);
    EXPECT_EQ(mensajes.visto(0).texto, QStringLiteral("Ocurrió un Error: Norma 19 record of the wrong width"));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(mensajes.visto(1).texto, QStringLiteral("Ocurrió un Error: la base de datos está bloqueada"));
    // Read with the ordinary pointer; the wait itself is left as it was.
    EXPECT_EQ(mensajes.punteros, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
    EXPECT_EQ(sigue, Qt::WaitCursor);
    ASSERT_EQ(registrados.size(), 2);
    EXPECT_TRUE(registrados[0].contains(QStringLiteral("QPushButton"))) << registrados[0].toStdString();
    EXPECT_TRUE(registrados[0].endsWith(QStringLiteral("Norma 19 record of the wrong width")));
    EXPECT_TRUE(ventana.isVisible());
}

// An amount too large for cents that escapes a handler reads as the amount message,
// naming its box, never as the exception's internal token.
TEST(Aplicacion, UnImporteDemasiadoGrandeSeAvisaConElMensajeDelImporte)
{
    prueba::MensajesPrueba mensajes;
    usar_servicio_mensajes(&mensajes);
    registrados.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(registrar);
    SinContarFugasDeQt sin_contar;
    QWidget ventana;
    auto* boton = new QPushButton(QStringLiteral("Guardar"), &ventana);
    boton->resize(120, 30);
    QObject::connect(boton, &QPushButton::clicked, [] { throw ImporteGrande(QStringLiteral("Pago Luz")); });
    ventana.show();
    QTest::mouseClick(boton, Qt::LeftButton);
    sin_contar.terminar();
    qInstallMessageHandler(anterior);
    usar_servicio_mensajes(nullptr);

    const QString esperado = ImporteGrande(QStringLiteral("Pago Luz")).texto();
    ASSERT_TRUE(esperado.contains(QStringLiteral("Pago Luz")));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.ultimo().texto.toStdString(), (QStringLiteral("Ocurrió un Error: ") + esperado).toStdString());
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
}

} // namespace

// The date picker: where it opens, the day it opens on and what it writes back.
#include "core/calendario.h"
#include "core/pantalla.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTableView>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Each case gives the box, the work area and the expected top left corner of a 200 by 160 picker.
// It goes under the box, 300 + 21 = 321, and slides back only as far as the area requires: x stops
// at 1920 - 200 = 1720 and y at 1040 - 160 = 880, even though the picker then covers the box. An
// area too small for it pins it to the area's own corner.
TEST(PosicionCalendario, BajoLaCajaYDentroDelAreaDeTrabajo)
{
    const QRect area(0, 0, 1920, 1040);
    const QSize picker(200, 160);
    const struct {
        const char* caso;
        QRect caja, area;
        QPoint esperado;
    } casos[] = {
        {"middle", QRect(400, 300, 120, 21), area, QPoint(400, 321)},
        {"right edge", QRect(1850, 300, 60, 21), area, QPoint(1720, 321)},
        {"bottom edge", QRect(400, 1000, 120, 21), area, QPoint(400, 880)},
        {"corner", QRect(1900, 1020, 60, 21), area, QPoint(1720, 880)},
        {"larger than the area", QRect(50, 40, 60, 21), QRect(10, 20, 150, 100), QPoint(10, 20)},
        {"no work area", QRect(400, 300, 120, 21), QRect(0, 0, 0, 0), QPoint(0, 0)},
    };
    for (const auto& c : casos) {
        const QPoint p = posicion_calendario(c.caja, picker, c.area);
        EXPECT_EQ(p, c.esperado) << c.caso;
        // The last two areas, 150 and 0 wide, cannot hold a picker 200 wide, so only their corner
        // is checked.
        if (c.area.width() >= picker.width()) {
            EXPECT_LE(p.x() + picker.width(), c.area.x() + c.area.width()) << c.caso;
            EXPECT_LE(p.y() + picker.height(), c.area.y() + c.area.height()) << c.caso;
        }
    }
}

class Calendario : public prueba::EntornoPrueba {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the value
    // is in place when the base class prepares the test.
    Calendario() { con_base_datos = false; }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        ventana.resize(400, 300);
        caja = new CajaTexto(&ventana);
        caja->setGeometry(40, 60, 120, 21);
        ventana.show();
    }

    // Runs `paso` as the user while the picker is open; gives the picker's result.
    int elegir(std::function<void(Ficha_Calendario&)> paso)
    {
        // -1 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so getting it back means
        // the picker did not close by itself during the step.
        int resultado = -1;
        // Queued before elegir_fecha, which does not return until the picker has gone. The step
        // captures locals by reference, so it has to run within this call.
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<Ficha_Calendario&>(d);
            // Only a close by the picker itself counts, not the one ending the modal run.
            const auto c = QObject::connect(&f, &QDialog::finished, [&](int r) { resultado = r; });
            paso(f);
            QObject::disconnect(c);
            return f.result();
        });
        elegir_fecha(caja);
        return resultado;
    }
    static QWidget* vista(Ficha_Calendario& f)
    {
        // The name is the one Qt gives the day grid inside QCalendarWidget.
        return f.Calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    }
    static void tecla(QWidget* w, int clave)
    {
        // sendEvent delivers at once, straight to the given widget whatever has the focus, and
        // does not take ownership, so the event can live on the stack.
        QKeyEvent e(QEvent::KeyPress, clave, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    QWidget ventana;
    // Owned by ventana as its child, so it is never deleted here.
    CajaTexto* caja = nullptr;
};

TEST_F(Calendario, SeAbreBajoLaCajaEnSuFechaYEscribeElDiaPulsado)
{
    caja->setText(QStringLiteral("15/03/2022"));
    QPoint donde;
    QDate abierto;
    // Position and opening date are copied out during the step, before the click on day 20 changes
    // the selection.
    const int r = elegir([&](Ficha_Calendario& f) {
        donde = f.pos();
        abierto = f.Calendario->selectedDate();
        // The calendar, and under it the strip of the close picture.
        EXPECT_EQ(f.width(), f.Calendario->width());
        EXPECT_EQ(f.height(), f.Calendario->height() + f.Picture_Cerrar->height() + 2);
        EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
        pulsar_dia(f.Calendario, QDate(2022, 3, 20));
    });
    EXPECT_EQ(abierto, QDate(2022, 3, 15));
    EXPECT_EQ(caja->text(), QStringLiteral("20/03/2022"));
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(modal.clases(), QStringList({"Ficha_Calendario"}));
    const QRect rect_caja(caja->mapToGlobal(QPoint(0, 0)), caja->size());
    EXPECT_EQ(donde.x(), rect_caja.x());
    // QRect::bottom() is y + height - 1, so one more is the first row below the box.
    EXPECT_EQ(donde.y(), rect_caja.bottom() + 1);
}

TEST_F(Calendario, EnterEscribeElDiaEnQueSeAbrioHoySiLaCajaNoTieneFecha)
{
    // Empty, not a date, and a day that does not exist: each makes the picker open on today.
    for (const QString& texto : {QString(), QStringLiteral("mañana"), QStringLiteral("31/02/2022")}) {
        caja->setText(texto);
        elegir([&](Ficha_Calendario& f) { tecla(vista(f), Qt::Key_Return); });
        EXPECT_EQ(caja->text(), formato_fecha(QDate::currentDate())) << texto.toStdString();
    }
    caja->setText(QStringLiteral("01/12/2021"));
    // Key_Enter is the keypad's key, Key_Return the main one; both must accept the day.
    elegir([&](Ficha_Calendario& f) { tecla(vista(f), Qt::Key_Enter); });
    EXPECT_EQ(caja->text(), QStringLiteral("01/12/2021"));
}

TEST_F(Calendario, ElBotonDerechoYLaImagenDeCerrarDejanLaCajaComoEstaba)
{
    caja->setText(QStringLiteral("15/03/2022"));
    int r = elegir([&](Ficha_Calendario& f) {
        // A scroll area receives its mouse events on its viewport, so the click goes there and not
        // to the view.
        pulsar(vista(f)->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")), Qt::RightButton);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(caja->text(), QStringLiteral("15/03/2022"));

    // With an empty box the picker opens on today, so this also shows that closing it does not
    // write that day.
    caja->clear();
    r = elegir([&](Ficha_Calendario& f) { pulsar(f.Picture_Cerrar, Qt::LeftButton); });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(caja->text(), QString());
}

TEST_F(Calendario, EscNoLoCierra)
{
    int r = elegir([&](Ficha_Calendario& f) {
        tecla(vista(f), Qt::Key_Escape);
        // Sent to the dialog as well, since a plain QDialog rejects itself on Escape.
        tecla(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(caja->text(), QString());
}

TEST_F(Calendario, ElTituloDelCalendarioTomaElColorDeCabecera)
{
    elegir([&](Ficha_Calendario& f) {
        auto* barra = f.Calendario->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        // A failed ASSERT returns only from this lambda; elegir still finishes the modal run.
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->palette().color(QPalette::Window), color_de(g_paleta.color_cabecera));
    });
}

TEST_F(Calendario, TheClosePictureAndTheMonthArrowCoverNoText)
{
    elegir([&](Ficha_Calendario& f) {
        // The close picture lies wholly inside the picker and below every day.
        EXPECT_TRUE(f.rect().contains(f.Picture_Cerrar->geometry()));
        EXPECT_FALSE(f.Picture_Cerrar->geometry().intersects(f.Calendario->geometry()));

        // The month button holds the longest month name and its list's arrow side by side.
        auto* mes = f.Calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        QStyleOptionToolButton op;
        op.initFrom(mes);
        const int flecha = mes->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &op, mes);
        // Which name is longest depends on the calendar's locale and the button's font, so all
        // twelve are measured.
        for (int m = 1; m <= 12; ++m) {
            const QString nombre = f.Calendario->locale().standaloneMonthName(m);
            EXPECT_GE(mes->width(), mes->fontMetrics().horizontalAdvance(nombre) + flecha) << nombre.toStdString();
        }
        // The button's geometry is relative to its parent bar; adding the bar's position turns it
        // into calendar coordinates.
        EXPECT_TRUE(f.Calendario->rect().contains(mes->geometry().translated(mes->parentWidget()->pos())));
    });
}

} // namespace

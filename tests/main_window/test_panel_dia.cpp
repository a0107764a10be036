// The day dashboard: the day's movements, the start-up listing with the archived
// rows, the date pick, the pop-up entries and the day sheet.

#include "core/pantalla.h"
#include "data/consultas.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "main_window/principal.h"
#include "menu_fila.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include "core/lista.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Tests the main window's day panel: what it lists at start-up, after a day is picked, in its
// pop-up menu and on the printed day sheet. The fixture stores two properties and two clients, and
// the tests add the rentals and reservations they need around them. Apart from the first test,
// which calls the day's queries directly, each one builds a Principal, prepares its grid and only
// then loads the panel. Rows meant for the start-up listing must be stored before that load,
// because loading also moves ended rows to the history tables. Dialogs and messages are scripted
// and recorded through the base fixture.
class PanelDia : public EntornoPrueba {
protected:
    // Read once when the fixture is built, so every offset in a test counts from the same day.
    const QDate hoy = QDate::currentDate();
    qint64 casa1 = 0, casa2 = 0, ana = 0, sin_nombre = 0;
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa1 = nueva_casa(QStringLiteral("R-1"), QStringLiteral("Calle Mayor 1"));
        // The address holds <, > and & so that the day sheet test can tell escaped text from raw
        // markup.
        casa2 = nueva_casa(QStringLiteral("R-2"), QStringLiteral("Avda. <Sol> & Mar"));
        ana = nuevo_cliente(QStringLiteral("Ana"), QStringLiteral("Pérez"));
        // The first name is null rather than empty text; the client's joined text then comes out
        // as " López", with the separating space still in front.
        sin_nombre = nuevo_cliente(QVariant(), QStringLiteral("López"));
    }
    // The texts of a grid row, columns 0 to 8.
    static QStringList fila(GridLista* grid, int r)
    {
        QStringList t;
        // The order is id, state, reference, address, client, start, end, property id and client
        // id. Columns 0, 7 and 8 are hidden by a zero width, yet their text can still be read
        // here.
        for (int c = 0; c < 9; ++c) t << grid->texto(r, c);
        return t;
    }
};

// Checks the three queries behind the listing without a window. Besides the rows and their order,
// it compares the joined texts with those of the single lookups, so the two ways of naming a
// property or client can't drift apart.
TEST_F(PanelDia, LosMovimientosDelDiaLlevanLosTextosDeLasBusquedas)
{
    const QDate dia(2025, 3, 15);
    // Stored first but ending on the 24th, while the next one ends on the 17th; the expected order
    // a2, a1 therefore proves sorting by end date and not by insertion.
    const qint64 a1 = nueva_reserva(QStringLiteral("alquilados"), casa1, ana, dia, dia.addDays(9));
    const qint64 a2 = nueva_reserva(QStringLiteral("alquilados"), casa2, sin_nombre, dia, dia.addDays(2));
    // Neither property 777 nor client 555 exists. The reservation must still be listed, with the
    // "not found" texts and an empty reference, so the query can't drop rows that lack a match.
    const qint64 r1 = nueva_reserva(QStringLiteral("reservas"), 777, 555, dia, dia.addDays(4));
    // Starts on the 8th and ends on the 15th, which makes it the day's only departure.
    const qint64 s1 = nueva_reserva(QStringLiteral("alquilados"), casa1, ana, dia.addDays(-7), dia);
    // Starts one day late, so it belongs to neither the arrivals nor the departures of the 15th;
    // the sizes checked below would grow if the date comparison were loose.
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, dia.addDays(1), dia.addDays(3));

    const QVector<Movimiento> entradas = entradas_alquiler_del_dia(dia);
    // The size is asserted, not merely expected, because the lines after it index the vector and
    // would run past its end.
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas[0].id, a2); // the earlier end first
    EXPECT_EQ(entradas[1].id, a1);
    EXPECT_EQ(entradas[0].estado, QStringLiteral("Alquiler"));
    EXPECT_EQ(entradas[0].marca, Movimiento::Entrada);
    EXPECT_EQ(entradas[0].cliente, QString::fromUtf8(" López"));
    EXPECT_EQ(entradas[0].desde, dia);
    EXPECT_EQ(entradas[0].hasta, dia.addDays(2));

    const QVector<Movimiento> reservas = entradas_reserva_del_dia(dia);
    ASSERT_EQ(reservas.size(), 1);
    EXPECT_EQ(reservas[0].id, r1);
    EXPECT_EQ(reservas[0].estado, QStringLiteral("Reserva"));
    EXPECT_EQ(reservas[0].direccion, QStringLiteral("No Encontrada"));
    EXPECT_EQ(reservas[0].referencia, QString());
    EXPECT_EQ(reservas[0].cliente, QStringLiteral("No Encontrado"));

    const QVector<Movimiento> salidas = salidas_alquiler_del_dia(dia);
    ASSERT_EQ(salidas.size(), 1);
    EXPECT_EQ(salidas[0].id, s1);
    EXPECT_EQ(salidas[0].marca, Movimiento::Salida);

    // The joined texts equal what the lookups give, row by row.
    QVector<Movimiento> todas = entradas + reservas + salidas;
    // Four rows are compared: two arrivals, the reservation with missing ids and the departure.
    // The reservation makes the lookups' own fallback texts part of the comparison.
    for (const Movimiento& m : todas) {
        QString referencia;
        EXPECT_EQ(m.direccion, sacar_direccion_referencia(m.id_casa, &referencia));
        EXPECT_EQ(m.referencia, referencia);
        EXPECT_EQ(m.cliente, sacar_nombre_cliente(m.id_cliente));
    }
}

// Covers the whole start-up load: today's arrivals are listed first, then the ended rows are
// archived and listed below them. It checks the grid, the window's own fields and the rows left in
// the tables, since the load changes all three.
TEST_F(PanelDia, AlArrancarListaLasEntradasDeHoyYDespuesLoArchivado)
{
    const qint64 largo = nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy, hoy.addDays(5));
    const qint64 corto = nueva_reserva(QStringLiteral("alquilados"), casa2, ana, hoy, hoy.addDays(2));
    // Starts and ends today, so it shows up twice: as an arrival in row 0 and, once archived, as
    // "Hist. A" in row 6.
    const qint64 de_un_dia = nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy, hoy);
    const qint64 reserva = nueva_reserva(QStringLiteral("reservas"), casa2, ana, hoy, hoy.addDays(7));
    nueva_reserva(QStringLiteral("alquilados"), casa2, ana, hoy.addDays(-9), hoy.addDays(-1));
    // Property 31337 does not exist; archiving must not lose the rental for that, and its row
    // keeps the number in the hidden column 7.
    nueva_reserva(QStringLiteral("alquilados"), 31337, ana, hoy.addDays(-9), hoy.addDays(-3));
    nueva_reserva(QStringLiteral("reservas"), casa1, ana, hoy.addDays(-4), hoy.addDays(-2));
    // Sits in the history although it ends tomorrow, so the load moves it back to the rentals. It
    // is not among the listed arrivals, which number only the three stored as rentals.
    nueva_reserva(QStringLiteral("historico_alquilados"), casa1, ana, hoy, hoy.addDays(1));

    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    GridLista* grid = p.grid_disponibilidad;

    QStringList estados, ids;
    for (int r = 0; r < grid->filas(); ++r) {
        estados << grid->texto(r, 1);
        ids << grid->texto(r, 0);
    }
    // Three rentals and one reservation arrive today; three rentals and one reservation are
    // archived. Arrivals come before archived rows, and rentals before reservations within each
    // group.
    EXPECT_EQ(estados,
              (QStringList{"Alquiler", "Alquiler", "Alquiler", "Reserva", "Hist. A", "Hist. A", "Hist. A", "Hist. R"}));
    EXPECT_EQ(ids.mid(0, 4), (QStringList{QString::number(de_un_dia), QString::number(corto), QString::number(largo),
                                          QString::number(reserva)}));
    // Archived rows carry id 0 instead of a record's id, unlike the arrivals above them.
    EXPECT_EQ(ids.mid(4), (QStringList{"0", "0", "0", "0"}));
    // The archived rentals, earliest end first; the one of a missing property still listed.
    EXPECT_EQ(fila(grid, 4), (QStringList{"0", "Hist. A", "", "No Encontrada", QString::fromUtf8("Ana Pérez"),
                                          formato_fecha(hoy.addDays(-9)), formato_fecha(hoy.addDays(-3)), "31337",
                                          QString::number(ana)}));
    // With row 4, this gives archived ends of three days ago, yesterday and today, in rising
    // order.
    EXPECT_EQ(grid->texto(5, 6), formato_fecha(hoy.addDays(-1)));
    EXPECT_EQ(grid->texto(6, 6), formato_fecha(hoy));
    EXPECT_EQ(fila(grid, 0).mid(2),
              (QStringList{"R-1", "Calle Mayor 1", QString::fromUtf8("Ana Pérez"), formato_fecha(hoy),
                           formato_fecha(hoy), QString::number(casa1), QString::number(ana)}));
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // The tag tells arrivals from departures without reading the state's text: row 0 is the first
    // arrival and row 4 the first archived row.
    EXPECT_EQ(grid->modelo()->etiqueta(0), int(Movimiento::Entrada));
    EXPECT_EQ(grid->modelo()->etiqueta(4), int(Movimiento::Salida));

    EXPECT_TRUE(p.Label_Salidas->isVisibleTo(&p));
    // The badge counts 3 although four archived rows are listed; the number matches the archived
    // rentals, without the reservation.
    EXPECT_EQ(p.Label_Salidas->text(), QStringLiteral("3"));
    // The earliest end among the archived rows: the rentals end 3, 1 and 0 days ago, and the
    // reservation 2 days ago.
    EXPECT_EQ(p.fecha_desde_historico, hoy.addDays(-3));
    // Eight rows are listed, so this value is one more than their count, while the current row is
    // the last one, 7 counting from zero.
    EXPECT_EQ(p.fila_siguiente, 9);
    EXPECT_EQ(grid->fila_actual(), 7);
    // The one-day rental lives only in the history now; the future history row came back.
    EXPECT_EQ(abrir_consulta(QStringLiteral("select * from alquilados where id=?"), {de_un_dia}).total(), 0);
    // The history began with 1 row, gained the 3 ended rentals and gave 1 back: 1 + 3 - 1 = 3. The
    // rentals began with 5, lost those 3 and gained that 1, which also leaves 3.
    EXPECT_EQ(filas(QStringLiteral("historico_alquilados")), 3);
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 3);
    // Hidden columns have no width.
    for (int c : {0, 7, 8}) EXPECT_EQ(grid->columnWidth(c), 0);
}

// Gives the view options of a cell as the grid paints it.
struct Delegado : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// Rebuilds the geometry the style uses to paint the state cell and compares the text's width with
// the room left beside the picture. A longer state text, a larger picture or a narrower column can
// make it fail.
TEST_F(PanelDia, ElEstadoCabeEnSuColumnaConSuImagen)
{
    // The four rows give one of each state: a rental, a reservation and an archived one of both
    // kinds, so every text the column can show at start-up here is measured.
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy, hoy.addDays(4));
    nueva_reserva(QStringLiteral("reservas"), casa2, ana, hoy, hoy.addDays(5));
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy.addDays(-5), hoy.addDays(-1));
    nueva_reserva(QStringLiteral("reservas"), casa2, ana, hoy.addDays(-5), hoy.addDays(-1));
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    p.resize(1200, 800);
    p.show();
    GridLista* grid = p.grid_disponibilidad;
    ASSERT_EQ(grid->filas(), 4);
    // The helper makes the delegate's protected initStyleOption callable, so the cell's text and
    // picture come from the model in the way Qt's own delegate reads them.
    Delegado delegado;
    QStyle* estilo = grid->style();
    // The text beside the picture is drawn whole, not cut short with an ellipsis.
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int r = 0; r < grid->filas(); ++r) {
        const QModelIndex celda = grid->model()->index(r, 1);
        QStyleOptionViewItem opcion;
        opcion.initFrom(grid->viewport());
        opcion.font = grid->font();
        opcion.fontMetrics = QFontMetrics(grid->font());
        const int pequena = estilo->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
        // A view without an icon size of its own falls back to the style's small icon size, as
        // Qt's item views do; the text's rectangle starts after that width.
        opcion.decorationSize = grid->iconSize().isValid() ? grid->iconSize() : QSize(pequena, pequena);
        opcion.decorationPosition = QStyleOptionViewItem::Left;
        opcion.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opcion.showDecorationSelected = true;
        opcion.rect = grid->visualRect(celda);
        // Must run after the defaults above and before the rectangle is asked for: it adds the
        // cell's text and picture, and without them the style would reserve no room for the
        // picture.
        delegado.initStyleOption(&opcion, celda);
        const QRect texto = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcion, grid);
        // The margin applies on both sides. With a frame margin of 2, margen is 3, and a text 60
        // pixels wide needs a rectangle of at least 66.
        EXPECT_LE(opcion.fontMetrics.horizontalAdvance(opcion.text), texto.width() - 2 * margen)
            << opcion.text.toStdString();
    }
    p.hide();
}

// With nothing to list, the grid keeps one blank row rather than none. That row has no picture and
// is not current (-1), so code that reads the row count must not take 1 to mean one movement.
TEST_F(PanelDia, SinMovimientosQuedaLaFilaVaciaYLaInsigniaOculta)
{
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    EXPECT_EQ(p.grid_disponibilidad->filas(), 1);
    EXPECT_EQ(p.grid_disponibilidad->texto(0, 1), QString());
    EXPECT_FALSE(p.grid_disponibilidad->model()
                     ->data(p.grid_disponibilidad->model()->index(0, 1), Qt::DecorationRole)
                     .isValid());
    EXPECT_EQ(p.grid_disponibilidad->fila_actual(), -1);
    EXPECT_FALSE(p.Label_Salidas->isVisibleTo(&p));
    EXPECT_EQ(p.Label_Salidas->text(), QString());
    EXPECT_EQ(p.grid_disponibilidad->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Inmueble"));
}

// Picks the same day four times with each combination of the two check boxes and checks that the
// listing is replaced, not added to.
TEST_F(PanelDia, ElegirOtroDiaSustituyeElListadoSegunLasCasillas)
{
    const QDate dia(2030, 2, 14);
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, dia, dia.addDays(3));
    nueva_reserva(QStringLiteral("reservas"), casa2, ana, dia, dia.addDays(1));
    nueva_reserva(QStringLiteral("alquilados"), casa2, ana, dia.addDays(-6), dia);
    // Arrives today and not on the picked day: it is the single row of the start-up listing, and
    // the cases below would show it if old rows stayed.
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy, hoy.addDays(1));

    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    ASSERT_EQ(p.grid_disponibilidad->filas(), 1);

    struct Caso {
        bool entradas, salidas;
        QStringList estados;
    };
    // The arrivals box governs both the rental and the reservation that start on the day, and the
    // departures box the rental that ends on it. With both off, no state is expected.
    const Caso casos[] = {
        {true, true, {"Alquiler", "Reserva", "Alquiler"}},
        {false, true, {"Alquiler"}},
        {true, false, {"Alquiler", "Reserva"}},
        {false, false, {}},
    };
    for (const Caso& c : casos) {
        // The boxes are set before the pick so that the day is listed with this case's choice.
        p.Check_Entradas->setChecked(c.entradas);
        p.Check_Salidas->setChecked(c.salidas);
        // The picker writes the chosen day into the date box.
        modal.pasos.push_back([&](QDialog&) {
            p.Text_Entrada->setText(formato_fecha(dia));
            return int(QDialog::Accepted);
        });
        // The press opens the picker, which uses up the step queued just above; the step therefore
        // has to be queued first, once for each case.
        pulsar(p.Picture_Calendario);
        QStringList estados;
        for (int r = 0; r < p.grid_disponibilidad->filas(); ++r)
            if (!p.grid_disponibilidad->texto(r, 1).isEmpty()) estados << p.grid_disponibilidad->texto(r, 1);
        EXPECT_EQ(estados, c.estados) << c.entradas << c.salidas;
        // The blank row counts as a row: three movements give 3, while none gives 1 and not 0.
        // That is why the loop above skips rows with an empty state.
        EXPECT_EQ(p.grid_disponibilidad->filas(), std::max<int>(1, c.estados.size()));
        // The grid must be usable again and the loading indicator gone once the listing is done,
        // also when the day has no movements.
        EXPECT_TRUE(p.grid_disponibilidad->isEnabled());
        EXPECT_FALSE(p.Frame_Cargando->isVisibleTo(&p));
    }
    if (p.grid_disponibilidad->filas() && p.Check_Salidas->isChecked()) {
        EXPECT_EQ(p.grid_disponibilidad->modelo()->etiqueta(0), int(Movimiento::Salida));
    }
    EXPECT_FALSE(p.terminado());
}

// Runs the menu's entries on an empty listing, on an archived row whose property and client are
// missing, and on a row whose rental was deleted after being listed. The messages are compared as
// one list at the end, so their order matters.
TEST_F(PanelDia, LasEntradasDelMenuEmergenteActuanSobreLaFilaActual)
{
    const qint64 alquiler = nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy, hoy.addDays(4));
    // Ended yesterday, so the load archives it into row 1, below today's rental. Property 4040 and
    // client 5050 do not exist, which makes all three entries answer with a message.
    nueva_reserva(QStringLiteral("alquilados"), 4040, 5050, hoy.addDays(-4), hoy.addDays(-1));
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();

    // Nothing listed yet: on the empty row the entries do nothing.
    entrada_de_fila(p, "Ver_Inmueble");
    entrada_de_fila(p, "Mostrar_Cliente");
    EXPECT_TRUE(mensajes.vistos.empty());
    EXPECT_TRUE(modal.abiertas.empty());
    p.cargar_panel_dia();
    ASSERT_EQ(p.grid_disponibilidad->filas(), 2);

    pulsar_celda(p.grid_disponibilidad, 1, 2);
    entrada_de_fila(p, "Ver_Reserva_Alquiler");
    entrada_de_fila(p, "Ver_Inmueble");
    entrada_de_fila(p, "Mostrar_Cliente");

    // Deleted behind the grid's back: row 0 still shows the rental, and the entry must look in the
    // table and report that it is gone.
    ejecutar_sql(QStringLiteral("delete from alquilados where id=?"), {alquiler});
    pulsar_celda(p.grid_disponibilidad, 0, 3);
    entrada_de_fila(p, "Ver_Reserva_Alquiler");
    entrada_de_fila(p, "Ver_Inmueble");
    // The property itself still exists, so this entry adds no message and leaves the row's
    // property as the selected one.
    EXPECT_EQ(g_casas.id_casa_seleccionada, QString::number(casa1));

    EXPECT_EQ(
        mensajes.textos(),
        (QStringList{QString::fromUtf8("Para ver el detalle accede al menú Alquilar / Reservar -> Historico(s)"),
                     QString::fromUtf8("Imposible acceder a la ficha de la vivienda."),
                     QString::fromUtf8("No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"),
                     QString::fromUtf8("La Vivienda no está Alquilada")}));
    // Three messages come from row 1 and one from row 0. The assertion also guards the indexing
    // below.
    ASSERT_EQ(mensajes.vistos.size(), 4u);
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
    for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(mensajes.vistos[i].icono, Icono::Critico) << i;
    // The click highlighted the row and left its "Estado" cell white.
    EXPECT_EQ(p.grid_disponibilidad->modelo()->fila_marcada(), 0);
    EXPECT_EQ(p.grid_disponibilidad->modelo()->color(0, 1), color_de(g_paleta.color_fila_impar));
}

// A right press chooses the row under the pointer only when no row is highlighted yet; afterwards
// the menu keeps acting on the highlighted row, wherever the press lands.
TEST_F(PanelDia, ElBotonDerechoAbreElMenuSobreLaFilaElegida)
{
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy, hoy.addDays(4));
    nueva_reserva(QStringLiteral("reservas"), casa2, ana, hoy, hoy.addDays(5));
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    p.resize(1200, 800);
    p.show();
    GridLista* grid = p.grid_disponibilidad;
    ASSERT_EQ(grid->filas(), 2);
    auto boton_derecho = [&](int fila) {
        // visualRect gives viewport coordinates, so the event goes to the viewport, and the global
        // position is mapped from that same widget.
        const QPoint sobre = grid->visualRect(grid->model()->index(fila, 3)).center();
        QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(sobre), grid->viewport()->mapToGlobal(QPointF(sobre)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &pulsa);
        // Checked right after sendEvent returns, so the menu must open without blocking the press.
        // It is hidden again so that the next press starts with it closed.
        EXPECT_TRUE(p.Menu->isVisible());
        p.Menu->hide();
    };

    // No row chosen yet: the row under the pointer is chosen, not the unseen last one listed.
    ASSERT_EQ(grid->modelo()->fila_marcada(), -1);
    boton_derecho(0);
    EXPECT_EQ(grid->fila_actual(), 0);
    EXPECT_EQ(grid->modelo()->fila_marcada(), 0);

    pulsar_celda(p.grid_disponibilidad, 0, 3);
    // Pressed over row 1, the reservation, while row 0 is highlighted; the choice must not move.
    boton_derecho(1);
    // The entries act on the highlighted row, the rental.
    EXPECT_EQ(grid->fila_actual(), 0);
    EXPECT_EQ(p.grid_disponibilidad->modelo()->fila_marcada(), 0);
    entrada_de_fila(p, "Ver_Reserva_Alquiler");
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(grid->fila_actual(), 0);
    p.hide();
}

// The last listed row becomes the current one, which by itself would make a view scroll down to
// it; the test checks that a long day is nevertheless shown from its top.
TEST_F(PanelDia, UnDiaConMuchasFilasSeMuestraDesdeLaPrimera)
{
    const QDate dia(2030, 8, 1);
    // The ends run from 1 to 40 days after the arrival. With the one departure added below, the
    // day has 41 rows.
    for (int i = 0; i < 40; ++i) nueva_reserva(QStringLiteral("alquilados"), casa1, ana, dia, dia.addDays(i + 1));
    nueva_reserva(QStringLiteral("alquilados"), casa2, ana, dia.addDays(-3), dia);
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    p.resize(1200, 800);
    p.show();
    modal.pasos.push_back([&](QDialog&) {
        p.Text_Entrada->setText(formato_fecha(dia));
        return int(QDialog::Accepted);
    });
    pulsar(p.Picture_Calendario);
    GridLista* grid = p.grid_disponibilidad;
    ASSERT_EQ(grid->filas(), 41);
    // Rows count from zero, so 40 is the departure, the last of the 41.
    EXPECT_EQ(grid->fila_actual(), 40);
    // Shows that the rows don't all fit; without this, a scroll position of 0 would prove nothing.
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    p.hide();
}

// Prints the listing through the menu and reads the page back from the file it was written to. One
// arrival and one departure are enough to check the marks, their order, the headings and the
// escaping.
TEST_F(PanelDia, LaHojaDelDiaMarcaEntradasYSalidasYEscapaLosTextos)
{
    nueva_reserva(QStringLiteral("alquilados"), casa2, ana, hoy, hoy.addDays(4));
    // Ended yesterday, so the load has already archived it; it still has to reach the sheet as a
    // departure.
    nueva_reserva(QStringLiteral("alquilados"), casa1, sin_nombre, hoy.addDays(-4), hoy.addDays(-1));
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    entrada_de_fila(p, "Imprimir_EntradasSalidasPrincipal");

    const QString pagina = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Entradas / Salidas")));
    const qsizetype entrada = pagina.indexOf(QStringLiteral("-&gt; Entrada"));
    const qsizetype salida = pagina.indexOf(QStringLiteral("&lt;- Salida"));
    // indexOf gives -1 for a missing text, so this assertion must pass before the next one can
    // mean that the departure comes after the arrival.
    ASSERT_GE(entrada, 0);
    ASSERT_GT(salida, entrada);
    EXPECT_EQ(pagina.count(QStringLiteral("-&gt; Entrada")), 1);
    EXPECT_EQ(pagina.count(QStringLiteral("&lt;- Salida")), 1);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Avda. &lt;Sol&gt; &amp; Mar")));
    // Completes the check above: the escaped address must be there and the raw one must appear
    // nowhere in the page.
    EXPECT_FALSE(pagina.contains(QStringLiteral("<Sol>")));
    for (const char* cabecera : {"Estado", "Referencia", "Direccion", "Cliente", "Fecha Entrada", "Fecha Salida"})
        EXPECT_TRUE(pagina.contains(QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(cabecera)))) << cabecera;
    EXPECT_TRUE(pagina.contains(QStringLiteral("<td colspan='6' width='100%' align='center' bgcolor='#FFFFFF'>"
                                               "<font face='Tahoma' size='2' color='#010101'><b>Salidas:</b>")));
    // No logo file: its alternative text stands in its place.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Ponga su logotipo")));
    EXPECT_TRUE(modal.clases().contains(QStringLiteral("Visor")));
    EXPECT_TRUE(mensajes.vistos.empty());
    EXPECT_EQ(p.Label_Cargando->text(), QStringLiteral("Cargando Datos..."));
    // The bar goes with the indicator, and later day picks show the indicator without it.
    EXPECT_FALSE(p.ProgressBar1->isVisibleTo(p.Frame_Cargando));
    EXPECT_FALSE(p.Frame_Cargando->isVisibleTo(&p));
}

// A day without movements still produces a page.
TEST_F(PanelDia, LaHojaDeUnDiaSinMovimientosNoLlevaTablas)
{
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    entrada_de_fila(p, "Imprimir_EntradasSalidasPrincipal");
    const QString pagina = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
    // The title proves that a real page was read; the two absence checks below would also pass on
    // an empty file.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Entradas / Salidas")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("AutoNumber2")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Salida</strong>")));
}

// When archiving fails, the load ends the program by way of FinPrograma after a single critical
// message, which carries the database's own error text.
TEST_F(PanelDia, UnFalloAlArchivarEsFatalConSuMensaje)
{
    nueva_reserva(QStringLiteral("alquilados"), casa1, ana, hoy.addDays(-4), hoy.addDays(-1));
    // The trigger makes SQLite reject each insert into the rentals' history, and the rental that
    // ended yesterday forces the load to try one.
    ejecutar_sql(QStringLiteral("create trigger rechazo before insert on historico_alquilados "
                                "begin select raise(abort, 'disco lleno'); end"));
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    EXPECT_THROW(p.cargar_panel_dia(), FinPrograma);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrio un Error")));
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    // The rental must still be in its table: a failed copy to the history may not be followed by
    // the deletion of the original.
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 1);
}

} // namespace

// List grids: striping, header sort of mixed cells, the row highlight, the option
// bar measures and the colours of headers and calendars.
#include "core/avisos.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"
#include "support/entorno.h"
#include "support/separadores.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace velmora;

namespace {

class Grid : public prueba::EntornoPrueba {
protected:
    Grid() { con_base_datos = false; }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
    }

    // Columns: 0 reference, 1 value to sort, 2 note, 3 hidden id (beyond the painted ones).
    void llenar(QTableWidget& grid, const QStringList& valores)
    {
        grid.setColumnCount(4);
        grid.setHorizontalHeaderLabels({"Ref", "Valor", "Nota", "id"});
        grid.setColumnWidth(3, 0);
        grid.setRowCount(int(valores.size()));
        for (int r = 0; r < valores.size(); ++r) {
            grid.setItem(r, 0, new QTableWidgetItem(QStringLiteral("R%1").arg(r)));
            auto* v = new QTableWidgetItem(valores[r]);
            v->setData(Qt::UserRole, r + 100);
            grid.setItem(r, 1, v);
            grid.setItem(r, 2, new QTableWidgetItem(QStringLiteral("n") + valores[r]));
            auto* id = new QTableWidgetItem(QString::number(r + 100));
            id->setBackground(Qt::magenta);
            grid.setItem(r, 3, id);
        }
    }
    // What the hover over the cell of row 0 and `columna` shows.
    static QString pasar(QAbstractItemView& v, int columna)
    {
        QToolTip::hideText(); // hidden a moment later: the text of the last tip stays until then
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
        const QPoint en = v.visualRect(v.model()->index(0, columna)).center();
        QHelpEvent e(QEvent::ToolTip, en, v.viewport()->mapToGlobal(en));
        QApplication::sendEvent(v.viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    static std::string columna(const QTableWidget& grid, int c)
    {
        QStringList r;
        for (int f = 0; f < grid.rowCount(); ++f) r << grid.item(f, c)->text();
        return r.join(u'|').toStdString();
    }
    static std::string lista(const QStringList& l) { return l.join(u'|').toStdString(); }
    static QColor fondo(const QTableWidget& grid, int f, int c) { return grid.item(f, c)->background().color(); }
};

TEST_F(Grid, LaCabeceraOrdenaNumerosFechasYTextosCadaUnoASuManeraYAlterna)
{
    QTableWidget grid;
    colorear_grid(&grid);
    const QStringList valores = {"zoe",        "1.234,56", "15/03/2022", "100",   "",         "Álvaro", "5",
                                 "01/01/2021", "barco",    "12,5",       "2.000", "9/2/2021", "1234.5"};
    llenar(grid, valores);
    int despues = 0;
    ordenar_al_pulsar(&grid, 2, [&] { ++despues; });

    emit grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(g_comun.sentido_orden, 1);
    EXPECT_EQ(despues, 1);
    const QStringList ascendente = {"",           "5",        "12,5",       "100",    "1234.5", "1.234,56", "2.000",
                                    "01/01/2021", "9/2/2021", "15/03/2022", "Álvaro", "barco",  "zoe"};
    EXPECT_EQ(columna(grid, 1), lista(ascendente));
    // Whole rows move: the other columns, the hidden id and the item data follow.
    for (int f = 0; f < grid.rowCount(); ++f) {
        const int original = int(valores.indexOf(grid.item(f, 1)->text()));
        EXPECT_EQ(grid.item(f, 0)->text(), QStringLiteral("R%1").arg(original));
        EXPECT_EQ(grid.item(f, 2)->text(), QStringLiteral("n") + valores[original]);
        EXPECT_EQ(grid.item(f, 3)->text(), QString::number(original + 100));
        EXPECT_EQ(grid.item(f, 1)->data(Qt::UserRole).toInt(), original + 100);
    }
    EXPECT_EQ(grid.currentRow(), grid.rowCount() - 1);
    EXPECT_EQ(grid.currentColumn(), 2);

    ordenar_grid(&grid, 2, 1);
    EXPECT_EQ(g_comun.sentido_orden, 2);
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());
    EXPECT_EQ(columna(grid, 1), lista(descendente));

    // Any grid, any column: the direction is one for the whole program.
    QTableWidget otra;
    llenar(otra, {"b", "a", "c"});
    ordenar_grid(&otra, 2, 2);
    EXPECT_EQ(g_comun.sentido_orden, 1);
    EXPECT_EQ(columna(otra, 1), "a|b|c");
}

TEST_F(Grid, OrdenarRayaLasColumnasPintadasYDejaLasDemas)
{
    QTableWidget grid;
    llenar(grid, {"3", "1", "2", "4"});
    grid.item(2, 1)->setBackground(Qt::red); // a mark in a painted column is overwritten
    ordenar_grid(&grid, 2, 1);
    for (int f = 0; f < grid.rowCount(); ++f) {
        const QColor esperado = color_de(f % 2 == 0 ? g_paleta.color_fila_impar : g_paleta.color_resalte);
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(fondo(grid, f, c), esperado) << f << "," << c;
        EXPECT_EQ(fondo(grid, f, 3), QColor(Qt::magenta));
    }
}

TEST_F(Grid, LaCabeceraDeUnaListaVaciaSoloCambiaElSentido)
{
    QTableWidget grid;
    grid.setColumnCount(3);
    ordenar_grid(&grid, 2, 0);
    EXPECT_EQ(g_comun.sentido_orden, 1);
    ordenar_grid(&grid, 2, 0);
    EXPECT_EQ(g_comun.sentido_orden, 2);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(Grid, ResaltarUnaFilaDevuelveSuColorALaAnteriorYNuncaPintaLaColumnaCero)
{
    QTableWidget grid;
    llenar(grid, {"1", "2", "3", "4"});
    ordenar_grid(&grid, 2, 1);
    const QColor impar = color_de(g_paleta.color_fila_impar), par = color_de(g_paleta.color_resalte);
    const QColor seleccion = color_de(g_paleta.color_seleccion);
    QString columna;
    QColor color_columna;

    marcar_fila_grid(columna, color_columna, &grid, 2, 1);
    EXPECT_EQ(columna, QStringLiteral("1"));
    EXPECT_EQ(color_columna, par);
    EXPECT_EQ(fondo(grid, 1, 0), par);
    EXPECT_EQ(fondo(grid, 1, 1), seleccion);
    EXPECT_EQ(fondo(grid, 1, 2), seleccion);
    EXPECT_EQ(fondo(grid, 1, 3), QColor(Qt::magenta));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 2);

    // The same row twice stays highlighted and still remembers its own colour.
    marcar_fila_grid(columna, color_columna, &grid, 2, 1);
    EXPECT_EQ(fondo(grid, 1, 1), seleccion);
    EXPECT_EQ(color_columna, par);

    marcar_fila_grid(columna, color_columna, &grid, 2, 2);
    EXPECT_EQ(fondo(grid, 1, 1), par);
    EXPECT_EQ(fondo(grid, 1, 2), par);
    EXPECT_EQ(fondo(grid, 2, 1), seleccion);
    EXPECT_EQ(color_columna, impar);
    EXPECT_EQ(columna, QStringLiteral("2"));

    // A remembered row the grid no longer has is skipped.
    columna = QStringLiteral("40");
    marcar_fila_grid(columna, color_columna, &grid, 2, 0);
    EXPECT_EQ(fondo(grid, 0, 1), seleccion);
    EXPECT_EQ(columna, QStringLiteral("0"));
}

TEST_F(Grid, ElAreaFueraDeLasCeldasTomaElColorDeFondo)
{
    g_paleta.color_fondo = QStringLiteral("65280"); // green, unlike any default
    QTableWidget grid;
    llenar(grid, {"1", "2"});
    grid.setColumnWidth(0, 60);
    grid.setColumnWidth(1, 60);
    grid.setColumnWidth(2, 60);
    grid.resize(400, 250);
    colorear_grid(&grid);
    const QImage imagen = grid.grab().toImage();
    const QColor fondo = color_de(g_paleta.color_fondo);
    // Below the last row, right of the last column, and the header beyond its last section.
    const QPoint vista = grid.viewport()->mapTo(&grid,
                                                QPoint(grid.viewport()->width() - 5, grid.viewport()->height() - 5));
    EXPECT_EQ(imagen.pixelColor(vista), fondo);
    const QRect cabecera = grid.horizontalHeader()->geometry();
    EXPECT_EQ(imagen.pixelColor(cabecera.right() - 5, cabecera.center().y()), fondo);
    EXPECT_EQ(imagen.pixelColor(cabecera.left() + 3, cabecera.center().y()), color_de(g_paleta.color_resalte));
    const QRect filas = grid.verticalHeader()->geometry();
    EXPECT_EQ(imagen.pixelColor(filas.center().x(), filas.bottom() - 5), fondo);
}

// A separator stored in a name (rows written before the boxes kept them out, imported
// rows) shows as a blank between its words in the lists on screen, as it prints: the
// cell is drawn as the same name with blanks would be, never cut at the separator,
// with a box or with the words run together. The stored text stays as it is.
TEST_F(Grid, UnSeparadorGuardadoSeVeComoUnBlancoEnLasListas)
{
    const QString limpio = QString::fromUtf8("Ana María Peña");
    auto lista = [](const QString& nombre) {
        auto g = std::make_unique<GridLista>();
        g->poner_columnas({{"ID", 0, Dato::Entero}, {"Cliente", 4500}});
        g->modelo()->anadir_fila(1, {1, nombre});
        g->resize(400, 80);
        return g;
    };
    auto tabla = [](const QString& nombre) {
        auto g = std::make_unique<QTableWidget>(1, 1);
        colorear_grid(g.get());
        g->setColumnWidth(0, 300);
        g->setItem(0, 0, new QTableWidgetItem(nombre));
        g->resize(400, 80);
        return g;
    };
    // What a view draws in its cell, and the whole view as painted.
    auto dibujado = [](const QAbstractItemView& v, int columna) {
        const auto* d = qobject_cast<const QStyledItemDelegate*>(v.itemDelegate());
        return d ? d->displayText(v.model()->index(0, columna).data(), QLocale()) : QStringLiteral("(no delegate)");
    };
    const QImage lista_limpia = lista(limpio)->grab().toImage();
    const QImage tabla_limpia = tabla(limpio)->grab().toImage();
    const auto& separadores = prueba::separadores_guardados();
    for (const auto& [nombre, s] : separadores) {
        const QString guardado = QStringLiteral("Ana") + s + QString::fromUtf8("María") + s + QString::fromUtf8("Peña");
        const auto l = lista(guardado);
        EXPECT_EQ(dibujado(*l, 1), limpio) << nombre;
        EXPECT_EQ(l->grab().toImage(), lista_limpia) << nombre;
        EXPECT_EQ(l->texto(0, 1), guardado) << nombre;
        const auto t = tabla(guardado);
        EXPECT_EQ(dibujado(*t, 0), limpio) << nombre;
        EXPECT_EQ(t->grab().toImage(), tabla_limpia) << nombre;
        EXPECT_EQ(t->item(0, 0)->text(), guardado) << nombre;
    }
    // Blanks of its own stay as stored; a separator at either end is nothing.
    const auto l = lista(QChar(0x2028) + QStringLiteral("Ana  Sol\v"));
    EXPECT_EQ(dibujado(*l, 1), QStringLiteral("Ana  Sol"));
}

// A cell too narrow for its text (drawn cut, "…") shows the whole text on hover, its
// separators as blanks; a cell shown whole has no tooltip. The program's list grid, a
// screen's own table and a plain view given the delegate at its first showing alike; the
// columns keep their widths.
TEST_F(Grid, UnaCeldaCortadaMuestraSuTextoEnteroAlPasarPorEncima)
{
    const QString guardado = QString::fromUtf8("Camino Real 4795,\nÁlora");
    const QString entero = QString::fromUtf8("Camino Real 4795, Álora");
    // Column 0 cut (narrow), column 1 whole.
    auto lista = [&] {
        auto g = std::make_unique<GridLista>();
        g->poner_columnas({{"ID", 0, Dato::Entero}, {"Vivienda", 900}, {"Otra", 4500}});
        g->modelo()->anadir_fila(1, {1, guardado, guardado});
        return std::unique_ptr<QAbstractItemView>(std::move(g));
    };
    auto tabla = [&] {
        auto g = std::make_unique<QTableWidget>(1, 3);
        colorear_grid(g.get());
        g->setColumnWidth(0, 0);
        g->setColumnWidth(1, 60);
        g->setColumnWidth(2, 300);
        g->setItem(0, 1, new QTableWidgetItem(guardado));
        g->setItem(0, 2, new QTableWidgetItem(guardado));
        return std::unique_ptr<QAbstractItemView>(std::move(g));
    };
    QStandardItemModel modelo(1, 3);
    auto vista = [&] {
        auto v = std::make_unique<QTableView>();
        modelo.setItem(0, 1, new QStandardItem(guardado));
        modelo.setItem(0, 2, new QStandardItem(guardado));
        v->setModel(&modelo);
        v->setColumnWidth(1, 60);
        v->setColumnWidth(2, 300);
        return std::unique_ptr<QAbstractItemView>(std::move(v));
    };
    const std::pair<const char*, std::function<std::unique_ptr<QAbstractItemView>()>> casos[] = {
        {"list grid", lista}, {"table widget", tabla}, {"table view", vista}};
    for (const auto& [nombre, hacer] : casos) {
        SCOPED_TRACE(nombre);
        const auto v = hacer();
        v->resize(500, 120);
        v->show();
        auto* cabecera = qobject_cast<QTableView*>(v.get())->horizontalHeader();
        const int ancho_cortada = cabecera->sectionSize(1), ancho_entera = cabecera->sectionSize(2);
        EXPECT_EQ(pasar(*v, 1), entero);
        EXPECT_EQ(pasar(*v, 2), QString());
        EXPECT_EQ(cabecera->sectionSize(1), ancho_cortada);
        EXPECT_EQ(cabecera->sectionSize(2), ancho_entera);
    }
    QToolTip::hideText();
}

// A text with a word longer than a tooltip's line (one of 256 characters) shows whole on
// hover, in lines that fit the screen, and as written when it reads as a tag: a cut cell of
// a list and a label cut by poner_texto_en_lineas alike.
TEST_F(Grid, UnAvisoMuestraEnteraUnaPalabraMasLargaQueLaPantalla)
{
    const QString palabra = QStringLiteral("Principio") + QString(244, u'x') + QStringLiteral("FIN");
    // What the user reads in a tooltip, line by line.
    auto leido = [](const QString& aviso) {
        if (!Qt::mightBeRichText(aviso)) return aviso;
        QTextDocument pagina;
        pagina.setHtml(aviso);
        return pagina.toPlainText();
    };
    const int pantalla = QGuiApplication::primaryScreen()->availableGeometry().width();
    const QFontMetrics medida(QToolTip::font());
    for (const QString& texto : {palabra + QStringLiteral(" Apellido"), QStringLiteral("<b>Ana</b> ") + palabra}) {
        SCOPED_TRACE(texto.left(12).toStdString());
        GridLista g;
        g.poner_columnas({{"ID", 0, Dato::Entero}, {"Nombre", 900}});
        g.modelo()->anadir_fila(1, {1, texto});
        g.resize(300, 120);
        g.show();
        QLabel l;
        l.resize(200, 2 * l.fontMetrics().lineSpacing());
        poner_texto_en_lineas(&l, texto);
        for (const QString& aviso : {pasar(g, 1), l.toolTip()}) {
            const QString visto = leido(aviso);
            EXPECT_EQ(QString(visto).remove(u'\n'), texto);
            for (const QString& linea : visto.split(u'\n'))
                EXPECT_LE(medida.horizontalAdvance(linea), pantalla) << linea.toStdString();
        }
    }
    QToolTip::hideText();
}

// Every kind of view draws a stored separator as a blank between its words, not only the
// list grids: a table or a list of a screen's own, a tree, a drop-down list's face and
// entries (editable or not), a box filled with a stored value before it first shows.
// Each is drawn as the same text with blanks is, entries measured alike; the stored text
// stays as it is, but in a box, which holds what it shows as if the user had typed it.
TEST_F(Grid, UnSeparadorGuardadoSeVeComoUnBlancoEnCadaClaseDeVista)
{
    const QString limpio = QString::fromUtf8("Ana María Peña");
    struct Dibujo {
        QImage imagen;
        QSize medida;     // an entry's size, where the view lays out entries by it
        QString guardado; // the text read back from the view
    };
    auto mostrar = [](QWidget& w, int alto) {
        w.resize(300, alto);
        w.show();
        return w.grab().toImage();
    };
    // A drop-down list shown, its first entry `t`.
    auto lista = [&](const QString& t, bool editable) {
        auto c = std::make_unique<QComboBox>();
        c->setEditable(editable);
        c->addItems({t, QStringLiteral("Otra")});
        mostrar(*c, 30);
        return c;
    };
    // A drop-down list's first entry as its popup draws it.
    auto entrada = [](QComboBox& c) {
        QImage imagen(300, 30, QImage::Format_ARGB32);
        imagen.fill(Qt::white);
        QStyleOptionViewItem o;
        o.initFrom(c.view());
        o.rect = imagen.rect();
        o.font = c.font();
        const QModelIndex i = c.model()->index(0, 0);
        QPainter p(&imagen);
        c.itemDelegate()->paint(&p, o, i);
        p.end();
        return Dibujo{imagen, c.itemDelegate()->sizeHint(o, i), c.itemText(0)};
    };
    struct Clase {
        const char* nombre;
        std::function<Dibujo(const QString&)> dibujar;
        bool caja = false; // a one-line box: it holds the text with blanks
    };
    const Clase clases[] = {
        {"table view",
         [&](const QString& t) {
             QTableView v;
             QStandardItemModel m(1, 1);
             m.setItem(0, 0, new QStandardItem(t));
             v.setModel(&m);
             v.setColumnWidth(0, 250);
             return Dibujo{mostrar(v, 80), {}, m.item(0, 0)->text()};
         }},
        {"list widget",
         [&](const QString& t) {
             QListWidget v;
             v.addItem(t);
             return Dibujo{mostrar(v, 80), {}, v.item(0)->text()};
         }},
        {"tree widget",
         [&](const QString& t) {
             QTreeWidget v;
             v.setColumnCount(1);
             v.addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
             return Dibujo{mostrar(v, 80), {}, v.topLevelItem(0)->text(0)};
         }},
        {"drop-down face",
         [&](const QString& t) {
             const auto c = lista(t, false);
             return Dibujo{c->grab().toImage(), {}, c->itemText(0)};
         }},
        {"drop-down entry", [&](const QString& t) { return entrada(*lista(t, false)); }},
        {"editable drop-down entry", [&](const QString& t) { return entrada(*lista(t, true)); }},
        {"box filled before it shows",
         [&](const QString& t) {
             QLineEdit e;
             e.setText(t);
             return Dibujo{mostrar(e, 30), {}, e.text()};
         },
         true},
    };
    const auto& separadores = prueba::separadores_guardados();
    for (const Clase& clase : clases) {
        SCOPED_TRACE(clase.nombre);
        const Dibujo esperado = clase.dibujar(limpio);
        ASSERT_FALSE(esperado.imagen.isNull());
        for (const auto& [nombre, s] : separadores) {
            const QString guardado = QStringLiteral("Ana") + s + QString::fromUtf8("María") + s
                                     + QString::fromUtf8("Peña");
            const Dibujo d = clase.dibujar(guardado);
            EXPECT_EQ(d.imagen, esperado.imagen) << nombre;
            EXPECT_EQ(d.medida, esperado.medida) << nombre;
            EXPECT_EQ(d.guardado, clase.caja ? limpio : guardado) << nombre;
        }
    }
}

// A caption or question that shows a stored text draws it as a one-line box does: a
// separator or a NUL as a blank between its words, never a glyph nor a line break of
// its own; and one its place cuts gives its whole text, so shown, on hover. A label of
// one line and one of two (poner_texto_en_lineas), a check box's caption (poner_rotulo).
TEST_F(Grid, UnRotuloMuestraUnTextoGuardadoComoUnaCajaYEnteroAlPasar)
{
    const QString limpio = QString::fromUtf8("CLIENTE: Ana María Peña");
    auto leido = [](const QString& aviso) {
        if (!Qt::mightBeRichText(aviso)) return aviso;
        QTextDocument pagina;
        pagina.setHtml(aviso);
        return pagina.toPlainText();
    };
    struct Clase {
        const char* nombre;
        std::function<std::unique_ptr<QWidget>(const QString&, int)> poner; // the text, the width
    };
    const auto etiqueta = [](int lineas) {
        return [lineas](const QString& t, int ancho) {
            auto l = std::make_unique<QLabel>();
            l->resize(ancho, lineas * l->fontMetrics().lineSpacing() + 4);
            l->show();
            poner_texto_en_lineas(l.get(), t);
            return std::unique_ptr<QWidget>(std::move(l));
        };
    };
    const Clase clases[] = {
        {"a caption of one line", etiqueta(1)},
        {"a question of two lines", etiqueta(2)},
        {"a check box's caption",
         [](const QString& t, int ancho) {
             auto c = std::make_unique<QCheckBox>();
             c->resize(ancho, 24);
             c->show();
             poner_rotulo(c.get(), t);
             return std::unique_ptr<QWidget>(std::move(c));
         }},
    };
    auto separadores = prueba::separadores_guardados();
    separadores.push_back({"NUL", QString(QChar(0))});
    separadores.push_back({"NUL and CR LF", QString(QChar(0)) + QStringLiteral("\r\n")});
    for (const Clase& clase : clases) {
        SCOPED_TRACE(clase.nombre);
        const QImage esperado = clase.poner(limpio, 400)->grab().toImage();
        for (const auto& [nombre, s] : separadores) {
            const QString guardado = QStringLiteral("CLIENTE: Ana") + s + QString::fromUtf8("María") + s
                                     + QString::fromUtf8("Peña");
            const auto ancho = clase.poner(guardado, 400);
            EXPECT_EQ(ancho->grab().toImage(), esperado) << nombre;
            EXPECT_TRUE(ancho->toolTip().isEmpty()) << nombre;
            // Cut by a narrow place: its whole text on hover.
            const auto estrecho = clase.poner(guardado, 70);
            EXPECT_EQ(QString(leido(estrecho->toolTip())).remove(u'\n'), limpio) << nombre;
        }
    }
}

// A view given a delegate of its own keeps it when first shown, one without a
// meta-object of its own too (no Q_OBJECT, as the day occupancy grid's painter): by its
// meta-object it would pass for Qt's, and the one-line delegate would take its place.
TEST_F(Grid, UnaVistaConUnDelegadoPropioLoConservaAlMostrarse)
{
    class Propio : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
    };
    QTableView vista;
    QStandardItemModel modelo(1, 1);
    vista.setModel(&modelo);
    auto* propio = new Propio(&vista);
    vista.setItemDelegate(propio);
    vista.show();
    EXPECT_EQ(vista.itemDelegate(), propio);
    // Qt's own delegate is the one replaced.
    QTableView otra;
    otra.setModel(&modelo);
    otra.show();
    EXPECT_NE(dynamic_cast<DelegadoUnaLinea*>(otra.itemDelegate()), nullptr);
}

TEST_F(Grid, OptionBarMeasures)
{
    EXPECT_EQ(calcular_medidas_marco(660, 14355, 60), QStringLiteral("810,745,35,14295,30,75"));
    EXPECT_EQ(calcular_medidas_marco(660, 14355, 35).section(u',', 5), QStringLiteral("50"));
    EXPECT_EQ(px(1440), 96);
}

TEST_F(Grid, CabeceraYTituloDelCalendarioTomanLosColoresDeLaPaleta)
{
    QTableWidget grid;
    llenar(grid, {"1"});
    grid.resize(300, 200);
    colorear_grid(&grid);
    const QImage imagen = grid.grab().toImage();
    const QPoint centro = grid.horizontalHeader()->geometry().center();
    EXPECT_EQ(imagen.pixelColor(centro.x() - 20, centro.y()), color_de(g_paleta.color_resalte));

    QCalendarWidget calendario;
    calendario.resize(260, 200);
    colorear_calendario(&calendario);
    const QImage cal = calendario.grab().toImage();
    auto* barra = calendario.findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(cal.pixelColor(barra->geometry().left() + 2, barra->geometry().center().y()),
              color_de(g_paleta.color_cabecera));
}

} // namespace

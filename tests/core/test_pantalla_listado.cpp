// A list screen made of the shared pieces alone: a striped grid filled under the
// loading window, sorted by its header, a row highlight kept across clicks, and
// its printout as a page in Visor.
#include "core/cargando.h"
#include "core/grid.h"
#include "core/navegador_paginas.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "core/visor.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"
#include "support/entorno.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>

using namespace velmora;

namespace {

// A small screen that puts the shared pieces together: cargar wires colouring, sorting and
// highlighting to the grid, llenar fills it under the loading window, and imprimir turns what the
// grid holds at that moment into a page and opens the viewer.
class Listado_Prueba : public Pantalla {
public:
    QTableWidget* Grid_Lista = nullptr;
    // The highlighted row, kept as text, and with the next field the state that marcar_fila_grid
    // needs from one call to the next to put a row's colours back.
    QString columna;
    QColor color_columna;
    // Index of the last visible column. The id in column 3 lies outside it.
    int ultima = 2;

    Listado_Prueba() { Grid_Lista = new QTableWidget(this); }
    void llenar(const QVector<QStringList>& filas)
    {
        // The grid is about to lose its rows, so the remembered highlight would point to a row
        // that is gone.
        columna.clear();
        Grid_Lista->clear();
        Grid_Lista->setColumnCount(4);
        Grid_Lista->setHorizontalHeaderLabels({"Casa", "Importe", "Fecha", "id"});
        Grid_Lista->setColumnWidth(3, 0);
        // Set before the loading window opens; avanzar_cargando is then called once for each row.
        g_comun.total_registros = QString::number(filas.size());
        mostrar_cargando();
        Grid_Lista->setRowCount(int(filas.size()));
        for (int r = 0; r < filas.size(); ++r) {
            avanzar_cargando();
            for (int c = 0; c < 4; ++c) Grid_Lista->setItem(r, c, new QTableWidgetItem(filas[r][c]));
        }
        cerrar_cargando();
    }
    void imprimir()
    {
        const DatosGrid d = datos_de_grid(Grid_Lista);
        PaginaEstiloA p;
        p.titulo = QStringLiteral("Listado de Casas");
        p.cabeceras = d.cabeceras;
        p.filas = d.filas;
        // The page must be on disk first: mostrar_visor is given no page, just the parent.
        escribir_visor(pagina_estilo_a(p));
        mostrar_visor(this);
    }

protected:
    void cargar() override
    {
        colorear_grid(Grid_Lista);
        // Sorting moves the rows under the highlight, so the mark is placed again on the current
        // row afterwards.
        ordenar_al_pulsar(Grid_Lista, ultima, [this] {
            marcar_fila_grid(columna, color_columna, Grid_Lista, ultima, Grid_Lista->currentRow());
        });
        connect(Grid_Lista, &QTableWidget::cellClicked, this,
                [this](int fila, int) { marcar_fila_grid(columna, color_columna, Grid_Lista, ultima, fila); });
    }
};

class PantallaListado : public prueba::EntornoPrueba {
protected:
    PantallaListado() { con_base_datos = false; }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
    }
};

TEST_F(PantallaListado, LlenarOrdenarResaltarEImprimir)
{
    Listado_Prueba pantalla;
    pantalla.entrar();
    pantalla.llenar({{"Sol <1>", "1.500,00", "02/01/2024", "11"},
                     {"Mar", "99,50", "15/12/2023", "12"},
                     {"Luna", "250,00", "01/06/2024", "13"}});
    EXPECT_FALSE(cargando_visible());

    // The signal is sent directly, without a mouse. By value the amounts run 99,50, 250,00,
    // 1.500,00, giving ids 12, 13, 11; sorted as text, 1.500,00 would come first.
    emit pantalla.Grid_Lista->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(pantalla.Grid_Lista->item(0, 3)->text(), QStringLiteral("12"));
    EXPECT_EQ(pantalla.Grid_Lista->item(2, 3)->text(), QStringLiteral("11"));
    // The sort handler highlights the last row.
    EXPECT_EQ(pantalla.columna, QStringLiteral("2"));
    EXPECT_EQ(pantalla.Grid_Lista->item(2, 1)->background().color(), color_de(g_paleta.color_seleccion));

    emit pantalla.Grid_Lista->cellClicked(0, 1);
    // The row that loses the highlight gets its stripe back: index 2 is the third row, an odd one.
    EXPECT_EQ(pantalla.Grid_Lista->item(2, 1)->background().color(), color_de(g_paleta.color_fila_impar));
    EXPECT_EQ(pantalla.Grid_Lista->item(0, 1)->background().color(), color_de(g_paleta.color_seleccion));

    QString mostrado;
    modal.pasos.push_back([&](QDialog& d) {
        mostrado = dynamic_cast<Visor&>(d).WebVisor->toPlainText();
        return int(QDialog::Rejected);
    });
    pantalla.imprimir();
    EXPECT_EQ(modal.clases(), QStringList({"Visor"}));
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Sol <1>")));
    // The page follows the sorted grid, not the order in which the rows were filled.
    EXPECT_LT(mostrado.indexOf(QStringLiteral("Mar")), mostrado.indexOf(QStringLiteral("Sol <1>")));
    EXPECT_FALSE(mostrado.contains(QStringLiteral("11"))); // the hidden id column is not printed
}

TEST_F(PantallaListado, ElVisorSigueSusReglasDeTamano)
{
    Visor& v = pantalla<Visor>();
    v.resize(1000, 700);
    // Sent by hand so that the screen lays itself out at once, without waiting for Qt to deliver
    // the event.
    QResizeEvent e(QSize(1000, 700), QSize());
    QApplication::sendEvent(&v, &e);
    // The divisions are between integers: the width is 1000 - 20 = 980 and the height 700 - 133 =
    // 567.
    EXPECT_EQ(v.WebVisor->width(), 1000 - 300 / 15);
    EXPECT_EQ(v.WebVisor->height(), 700 - 2000 / 15);
    EXPECT_EQ(v.Label_Titulo->width(), 1000 - 300 / 15);
    EXPECT_EQ(v.Label_Titulo->text(), QStringLiteral("Vista Preliminar"));
    EXPECT_GT(v.WebVisor->y(), v.Picture_Imprimir->geometry().bottom());
    EXPECT_EQ(v.Picture_Imprimir->y(), v.Picture_Word->y());
    EXPECT_LT(v.Picture_Imprimir->x(), v.Picture_Word->x());
}

} // namespace

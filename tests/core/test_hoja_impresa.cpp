// List pages as they reach the sheet: printed to PDF through Visor's print button and
// read back, their words with their places and their sheets drawn as pictures.
#include "core/paginas_html.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "core/visor.h"
#include "data/paleta.h"
#include "support/entorno.h"
#include "support/hoja_pdf.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The printable area of the printing double's sheets, in points from the top left.
QRectF area_impresa()
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    return impresora.pageLayout().paintRect(QPageLayout::Point);
}

bool blanco(QRgb p) { return qRed(p) > 248 && qGreen(p) > 248 && qBlue(p) > 248; }

// The lowest line of pixels of a sheet (72 dots per inch) that holds anything; -1 none.
int abajo_pintado(const QImage& hoja)
{
    for (int y = hoja.height() - 1; y >= 0; --y)
        for (int x = 0; x < hoja.width(); ++x)
            if (!blanco(hoja.pixel(x, y))) return y;
    return -1;
}

// The rightmost column of pixels of a sheet that holds anything; -1 none.
int derecha_pintada(const QImage& hoja)
{
    for (int x = hoja.width() - 1; x >= 0; --x)
        for (int y = 0; y < hoja.height(); ++y)
            if (!blanco(hoja.pixel(x, y))) return x;
    return -1;
}

// The texts of `textos` that no line of `pdf` holds whole (the first few), one a line.
std::string no_enteros(const DocumentoPdf& pdf, const QStringList& textos)
{
    const QString lineas = pdf.texto_lineas();
    QStringList faltan;
    for (const QString& t : textos)
        if (!lineas.contains(u' ' + t + u' ') && faltan.size() < 10) faltan << t;
    return faltan.join(u'\n').toStdString();
}

// The sheet of the first word `texto`; 0 when none.
int hoja_de(const DocumentoPdf& pdf, const QString& texto)
{
    const PalabraPdf* p = pdf.palabra(texto);
    return p ? p->hoja : 0;
}

int filas_en_hoja(const DocumentoPdf& pdf, int h)
{
    int n = 0;
    for (const PalabraPdf& p : pdf.palabras)
        if (p.hoja == h && p.texto.startsWith(QLatin1String("R-"))) ++n;
    return n;
}

class HojaImpresa : public EntornoPrueba {
protected:
    HojaImpresa() { con_base_datos = false; }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
    }
    // Visor on the page last written, its print button pressed: the PDF printed.
    DocumentoPdf imprimir_mostrada()
    {
        modal.pasos.push_back([](QDialog& d) {
            pulsar(dynamic_cast<Visor&>(d).Picture_Imprimir);
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(mostrar_visor());
        return impresion.pdfs.isEmpty() ? DocumentoPdf{} : leer_pdf(impresion.pdfs.last());
    }
    // A list of `n` rows "R-1".. with a name, on one line each, and `pie` after it.
    DocumentoPdf imprimir_lista(int n, const QString& pie = {})
    {
        PaginaTabla t;
        t.pagina.titulo = QStringLiteral("Listado de Recibos");
        t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente")};
        for (int i = 1; i <= n; ++i) t.filas.anadir({QStringLiteral("R-%1").arg(i), QStringLiteral("Peña García")});
        t.pie = pie;
        escribir_visor(std::move(t));
        return imprimir_mostrada();
    }
};

// The client receipts list on a portrait sheet, written by the list writer from its
// grid: every amount, invoice, telephone and month whole on its line, and the long
// addresses and names wrapped between their words, never cut.
TEST_F(HojaImpresa, ElListadoDeRecibosEnVerticalImprimeCadaValorEnteroYPartePorPalabrasLoLargo)
{
    const QStringList cabeceras{"ID Del pago", "Nº Factura", "Referencia", "Dirección", "Cliente",
                                "Teléfono",    "Mes",        "Año",        "Importe",   "Estado"};
    const QStringList direcciones{"Urbanización Residencial Las Palmeras del Mediterráneo, bloque %1 - 3ºB",
                                  "Calle Mayor %1", "Avenida de la Constitución %1, escalera izquierda"};
    const QStringList clientes{"María del Carmen Fernández-Villaverde", "Juan Pérez",
                               "Anastasio Bartolomé Ruiz de Alarcón y Mendoza"};
    const QStringList importes{"1775,21 €", "12345,67 €", "2680,8%1 €"};
    const QStringList meses{"Septiembre", "Diciembre", "Noviembre"};
    QTableWidget grid;
    grid.setColumnCount(int(cabeceras.size()));
    grid.setHorizontalHeaderLabels(cabeceras);
    const int filas = 120;
    grid.setRowCount(filas);
    QStringList enteros, palabras;
    for (int i = 0; i < filas; ++i) {
        const QStringList fila{QString::number(i),
                               QStringLiteral("A / 2026 / %1").arg(10000 + i),
                               QStringLiteral("CASA-%1").arg(i, 4, 10, QLatin1Char('0')),
                               direcciones[i % 3].arg(i + 1),
                               clientes[i % 3],
                               QStringLiteral("600 123 %1").arg(100 + i),
                               meses[i % 3],
                               QStringLiteral("2026"),
                               i % 3 == 2 ? importes[2].arg(i % 10) : importes[i % 3],
                               QStringLiteral("Pendiente")};
        for (int c = 0; c < fila.size(); ++c) grid.setItem(i, c, new QTableWidgetItem(fila[c]));
        enteros << fila[1] << fila[2] << fila[5] << fila[6] << fila[8];
        // The address's pieces that hold a number never break.
        enteros << (i % 3 == 0   ? QStringLiteral("bloque %1 - 3ºB").arg(i + 1)
                    : i % 3 == 1 ? QStringLiteral("Mayor %1").arg(i + 1)
                                 : QStringLiteral("Constitución %1, escalera").arg(i + 1));
        palabras << fila[3].split(u' ') << fila[4].split(u' ');
    }
    QWidget pantalla;
    modal.pasos.push_back([](QDialog& d) {
        pulsar(dynamic_cast<Visor&>(d).Picture_Imprimir);
        return int(QDialog::Rejected);
    });
    escribir_pagina_listado(&grid, nullptr, QStringLiteral("Listado de Recibos"), 1, 9, &pantalla);
    ASSERT_EQ(impresion.pdfs.size(), 1);
    ASSERT_EQ(impresion.orientaciones.back(), QPageLayout::Portrait);
    const DocumentoPdf pdf = leer_pdf(impresion.pdfs[0]);
    ASSERT_GT(pdf.hojas, 1);
    EXPECT_EQ(no_enteros(pdf, enteros), "");
    EXPECT_EQ(no_enteros(pdf, palabras), "");
    EXPECT_EQ(no_enteros(pdf, cabeceras.mid(1, 9)), "");
    EXPECT_FALSE(pdf.texto_lineas().contains(u'…'));
    EXPECT_EQ(pdf.solapes(), "");
    // The long address does not fit its column on a portrait sheet: it wraps.
    EXPECT_TRUE(pdf.con(direcciones[0].arg(1)).isEmpty());
}

// Every sheet takes the rows that fit whole above its bottom margin, borders included,
// under the header row; the first sheet under the page's head too.
TEST_F(HojaImpresa, CadaHojaTomaLasFilasQueCabenSinEntrarEnElMargenDeAbajo)
{
    const DocumentoPdf pdf = imprimir_lista(150);
    ASSERT_GE(pdf.hojas, 3);
    const QRectF area = area_impresa();
    const PalabraPdf* uno = pdf.palabra(QStringLiteral("R-1"));
    const PalabraPdf* dos = pdf.palabra(QStringLiteral("R-2"));
    ASSERT_TRUE(uno && dos);
    const qreal paso = dos->caja.center().y() - uno->caja.center().y(); // one row
    for (int h = 1; h < pdf.hojas; ++h) {
        const QImage hoja = imagen_hoja_pdf(impresion.pdfs[0], h);
        ASSERT_FALSE(hoja.isNull());
        const int abajo = abajo_pintado(hoja);
        EXPECT_LE(abajo, area.bottom()) << "hoja " << h;
        // Room for no other row under the last one.
        EXPECT_GT(abajo + paso, area.bottom()) << "hoja " << h;
        int cabeceras = 0;
        for (const PalabraPdf& p : pdf.palabras) cabeceras += p.hoja == h && p.texto == QLatin1String("Cliente");
        EXPECT_EQ(cabeceras, 1) << "hoja " << h;
    }
    // Every row once, in order.
    int siguiente = 1;
    for (const LineaPdf& l : pdf.lineas()) {
        if (!l.texto.startsWith(QLatin1String("R-"))) continue;
        EXPECT_EQ(l.texto, QStringLiteral("R-%1 Peña García").arg(siguiente++));
    }
    EXPECT_EQ(siguiente, 151);
}

// Rows of many lines: none is split between two sheets or enters the bottom margin.
TEST_F(HojaImpresa, UnaFilaDeVariasLineasNoSeParteEntreDosHojas)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Concepto"), QStringLiteral("Importe")};
    const QString largo = QStringLiteral("Alquiler de la vivienda con plaza de garaje trastero y gastos de comunidad "
                                         "incluidos según lo acordado en el contrato firmado por ambas partes ");
    for (int i = 1; i <= 120; ++i) {
        QString concepto = QStringLiteral("Alquiler");
        if (i % 4 == 0) concepto = (largo + largo + largo).trimmed() + QStringLiteral(" final%1").arg(i);
        t.filas.anadir({QStringLiteral("R-%1").arg(i), concepto, QStringLiteral("1775,21 €")});
    }
    escribir_visor(std::move(t));
    const DocumentoPdf pdf = imprimir_mostrada();
    ASSERT_GE(pdf.hojas, 2);
    const QRectF area = area_impresa();
    for (int h = 1; h <= pdf.hojas; ++h) EXPECT_LE(abajo_pintado(imagen_hoja_pdf(impresion.pdfs[0], h)), area.bottom());
    for (int i = 4; i <= 120; i += 4) {
        const int hoja = hoja_de(pdf, QStringLiteral("R-%1").arg(i));
        EXPECT_GT(hoja, 0) << i;
        // The row's last line is on its sheet, its first word too.
        EXPECT_EQ(hoja_de(pdf, QStringLiteral("final%1").arg(i)), hoja) << i;
    }
    EXPECT_EQ(no_enteros(pdf, {QStringLiteral("1775,21 €")}), "");
    // Each row as high as its lines: no line over the next row's.
    EXPECT_EQ(pdf.solapes(), "");
}

// The totals after the table go under its last row when they fit on that sheet, and on
// a sheet of their own only when they do not.
TEST_F(HojaImpresa, ElTotalVaBajoLaUltimaFilaSiCabeYEnUnaHojaSoloSiNo)
{
    // How many rows the first sheet and a later one take.
    const DocumentoPdf muestra = imprimir_lista(200);
    ASSERT_GE(muestra.hojas, 3);
    const int primera = filas_en_hoja(muestra, 1), otra = filas_en_hoja(muestra, 2);
    ASSERT_GT(primera, 10);
    ASSERT_GT(otra, primera);
    const QString pie = QStringLiteral("<b>Nº de recibos: total</b>"); // under a row's height and a half
    struct Caso {
        int filas, hojas, hoja_pie;
    };
    const Caso casos[] = {
        {primera - 2, 1, 1}, // room left for two rows: the totals fit
        {primera, 2, 2},     // the sheet full: a sheet for the totals
        {primera + otra - 2, 2, 2},
        {primera + otra, 3, 3},
        {primera + 1, 2, 2},
    };
    for (const Caso& c : casos) {
        const DocumentoPdf pdf = imprimir_lista(c.filas, pie);
        EXPECT_EQ(pdf.hojas, c.hojas) << c.filas;
        const PalabraPdf* total = pdf.palabra(QStringLiteral("recibos:"));
        ASSERT_TRUE(total) << c.filas;
        EXPECT_EQ(total->hoja, c.hoja_pie) << c.filas;
        const PalabraPdf* ultima = pdf.palabra(QStringLiteral("R-%1").arg(c.filas));
        ASSERT_TRUE(ultima) << c.filas;
        if (ultima->hoja == total->hoja) EXPECT_GT(total->caja.top(), ultima->caja.bottom()) << c.filas;
        else EXPECT_EQ(filas_en_hoja(pdf, total->hoja), 0) << c.filas;
        EXPECT_LE(abajo_pintado(imagen_hoja_pdf(impresion.pdfs.last(), total->hoja)), area_impresa().bottom())
            << c.filas;
    }
}

// A column is as wide as its widest amount over every row, however far down the list
// it is: the one wide amount of a long list prints whole, clear of the reference beside
// it, while the addresses wrap.
TEST_F(HojaImpresa, UnImporteAnchoEnCualquierFilaDeUnaListaLargaSeImprimeEnteroEnSuCelda)
{
    const QString ancho = QStringLiteral("1234567,89 €");
    for (const int fila : {0, 700, 1199}) {
        PaginaTabla t;
        t.pagina.titulo = QStringLiteral("Listado de Recibos");
        t.pagina.cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Importe"), QStringLiteral("Dirección")};
        for (int i = 0; i < 1200; ++i)
            t.filas.anadir({QStringLiteral("%1").arg(609176000000LL + i), i == fila ? ancho : QStringLiteral("1,00 €"),
                            QStringLiteral("Urbanización Residencial Las Palmeras del Mediterráneo, escalera "
                                           "izquierda, bloque %1")
                                .arg(i)});
        escribir_visor(std::move(t));
        const DocumentoPdf pdf = imprimir_mostrada();
        EXPECT_EQ(no_enteros(pdf, {ancho}), "") << fila;
        EXPECT_EQ(pdf.solapes(), "") << fila;
    }
}

// Columns of texts that never break, together wider than the sheet: the table is
// printed smaller, every text whole, nothing past the printable area.
TEST_F(HojaImpresa, UnaTablaMasAnchaQueLaHojaSeImprimeMasPequenaYEntera)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Cuentas");
    QStringList cuentas;
    for (int c = 1; c <= 7; ++c) t.pagina.cabeceras << QStringLiteral("Cuenta %1").arg(c);
    for (int i = 0; i < 5; ++i) {
        QStringList fila;
        for (int c = 0; c < 7; ++c) fila << QStringLiteral("ES91 2100 0418 4502 0005 %1").arg(1000 + 10 * i + c);
        t.filas.anadir(fila);
        cuentas << fila;
    }
    escribir_visor(std::move(t));
    const DocumentoPdf pdf = imprimir_mostrada();
    ASSERT_EQ(pdf.hojas, 1);
    EXPECT_EQ(no_enteros(pdf, cuentas), "");
    EXPECT_EQ(pdf.solapes(), "");
    EXPECT_LE(derecha_pintada(imagen_hoja_pdf(impresion.pdfs[0], 1)), area_impresa().right());
}

// The preview paints the totals after the last row (what is painted, scrolled to the
// end), at the bottom of its last screen: it counts each row's lines as the sheet does,
// also for rows whose long texts wrap.
TEST_F(HojaImpresa, LaVistaPreviaPintaElTotalTrasLaUltimaFila)
{
    const QString largo = QStringLiteral("Alquiler de la vivienda con plaza de garaje trastero y gastos de comunidad "
                                         "incluidos según lo acordado en el contrato firmado por ambas partes");
    for (const QString& cliente : {QStringLiteral("Peña García"), largo + u' ' + largo}) {
        PaginaTabla t;
        t.pagina.titulo = QStringLiteral("Listado de Recibos");
        t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente")};
        for (int i = 1; i <= 300; ++i) t.filas.anadir({QStringLiteral("R-%1").arg(i), cliente});
        t.pie = QStringLiteral("<table width='100%'><tr><td bgcolor='#FF00FF'>Total</td></tr></table>");
        escribir_visor(std::move(t));
        // The magenta pixels and the lowest line of them (-1: none).
        const auto magenta = [](const QImage& imagen, int& abajo) {
            int n = 0;
            abajo = -1;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    if (imagen.pixel(x, y) == qRgb(0xFF, 0, 0xFF)) {
                        ++n;
                        abajo = y;
                    }
            return n;
        };
        int al_principio = -1, al_final = -1, abajo = -1, alto = 0;
        modal.pasos.push_back([&](QDialog& d) {
            d.resize(900, 700);
            auto* tabla = d.findChild<QAbstractScrollArea*>(QStringLiteral("Tabla"));
            EXPECT_NE(tabla, nullptr);
            if (!tabla) return int(QDialog::Rejected);
            tabla->verticalScrollBar()->setValue(0);
            al_principio = magenta(tabla->viewport()->grab().toImage(), abajo);
            tabla->verticalScrollBar()->setValue(tabla->verticalScrollBar()->maximum());
            al_final = magenta(tabla->viewport()->grab().toImage(), abajo);
            alto = tabla->viewport()->height();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(mostrar_visor());
        EXPECT_EQ(al_principio, 0) << cliente.size();
        EXPECT_GT(al_final, 100) << cliente.size();
        // Under the totals, only the page's margin.
        EXPECT_GT(abajo, alto - 20) << cliente.size();
    }
}

// A row taller than a whole sheet (about 400 words in a column that the unbreakable
// accounts beside it keep narrow) gets a sheet of its own; the print ends, and the
// rows around it print on the sheets before and after it.
TEST_F(HojaImpresa, UnaFilaMasAltaQueUnaHojaTieneLaSuyaYLaImpresionTermina)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cuenta"), QStringLiteral("Titular"),
                          QStringLiteral("Concepto")};
    const QString cuenta = QStringLiteral("ES91 2100 0418 4502 0005 1332 0001 0002");
    // Words of letters alone: a line may break between any two.
    const QStringList palabras{"vivienda", "con", "plaza", "de", "garaje", "trastero", "y", "terraza"};
    QString largo = QStringLiteral("Comienzo");
    for (int i = 1; i < 400; ++i) largo += u' ' + palabras[i % palabras.size()];
    t.filas.anadir({QStringLiteral("R-1"), cuenta, cuenta, QStringLiteral("Alquiler")});
    t.filas.anadir({QStringLiteral("R-2"), cuenta, cuenta, largo.trimmed()});
    t.filas.anadir({QStringLiteral("R-3"), cuenta, cuenta, QStringLiteral("Alquiler")});
    escribir_visor(std::move(t));
    DocumentoPdf pdf;
    {
        const Vigia vigia("La impresión de una fila más alta que una hoja", 20);
        pdf = imprimir_mostrada();
    }
    ASSERT_GE(pdf.hojas, 3);
    EXPECT_EQ(hoja_de(pdf, QStringLiteral("R-1")), 1);
    EXPECT_EQ(hoja_de(pdf, QStringLiteral("R-2")), 2);
    EXPECT_EQ(hoja_de(pdf, QStringLiteral("Comienzo")), 2);
    EXPECT_EQ(hoja_de(pdf, QStringLiteral("R-3")), 3);
}

// A column is at least as wide as the widest piece that never breaks in any of its
// rows, the first one included: where every column has to wrap, the long account of
// the first row still prints whole and clear of the text beside it.
TEST_F(HojaImpresa, LaPiezaMasAnchaDeLaPrimeraFilaFijaElAnchoMinimoDeSuColumna)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Dirección"), QStringLiteral("Concepto")};
    const QString frase = QStringLiteral("alquiler de la vivienda con plaza de garaje trastero y gastos de comunidad "
                                         "incluidos según lo acordado en el contrato firmado");
    const QString pieza = QStringLiteral("ES9121000418450200051332ES9121000418450200051332");
    t.filas.anadir({pieza + u' ' + frase, frase, frase});
    for (int i = 0; i < 20; ++i) t.filas.anadir({frase, frase, frase});
    escribir_visor(std::move(t));
    const DocumentoPdf pdf = imprimir_mostrada();
    EXPECT_EQ(no_enteros(pdf, {pieza}), "");
    EXPECT_EQ(pdf.solapes(), "");
    const PalabraPdf* p = pdf.palabra(pieza);
    ASSERT_TRUE(p);
    // The other columns' texts start right of it.
    for (const PalabraPdf& otra : pdf.palabras) {
        if (otra.hoja == p->hoja && std::abs(otra.caja.center().y() - p->caja.center().y()) < 2 && otra.texto != pieza
            && otra.caja.left() > p->caja.left()) {
            EXPECT_GE(otra.caja.left(), p->caja.right()) << otra.texto.toStdString();
        }
    }
}

// A client's name of one word of 963 letters, as Listado de Pagos Clientes prints it:
// the word breaks inside its column, every letter printed there, and every other row is
// printed at its size and in its columns as without it.
TEST_F(HojaImpresa, UnaPalabraMuyLargaSeParteEnSuCeldaYLasDemasFilasNoMenguan)
{
    QString palabra;
    while (palabra.size() < 963) palabra += QStringLiteral("zqxwkj");
    palabra.truncate(963);
    const auto imprimir = [this](const QString& cliente) {
        PaginaTabla t;
        t.pagina.titulo = QStringLiteral("Listado de Pagos Clientes");
        t.pagina.cabeceras = {QStringLiteral("Nº Factura"), QStringLiteral("Referencia"), QStringLiteral("Dirección"),
                              QStringLiteral("Cliente"),    QStringLiteral("Teléfono"),   QStringLiteral("Mes"),
                              QStringLiteral("Año"),        QStringLiteral("Importe"),    QStringLiteral("Estado")};
        for (int i = 1; i <= 30; ++i)
            t.filas.anadir({QStringLiteral("A / 2026 / %1").arg(i), QStringLiteral("60917600"),
                            QStringLiteral("Calle Mayor 12"), i == 5 ? cliente : QStringLiteral("Peña García"),
                            QStringLiteral("600 123 456"), QStringLiteral("Marzo"), QStringLiteral("2026"),
                            QStringLiteral("1.234,56 €"), QStringLiteral("Pendiente")});
        escribir_visor(std::move(t));
        return imprimir_mostrada();
    };
    const DocumentoPdf sin = imprimir(QStringLiteral("Peña García"));
    const DocumentoPdf con = imprimir(palabra);
    EXPECT_EQ(con.solapes(), "");
    // Every other row, its texts where and as large as they were.
    int filas = 0;
    for (const LineaPdf& l : sin.lineas()) {
        if (!l.texto.startsWith(QLatin1String("A / 2026 / ")) || l.texto.contains(QLatin1String("2026 / 5 "))) continue;
        ++filas;
        const QVector<LineaPdf> igual = con.con(l.texto);
        ASSERT_EQ(igual.size(), 1) << l.texto.toStdString();
        EXPECT_NEAR(igual[0].caja.left(), l.caja.left(), 0.01) << l.texto.toStdString();
        EXPECT_NEAR(igual[0].caja.width(), l.caja.width(), 0.01) << l.texto.toStdString();
        EXPECT_NEAR(igual[0].caja.height(), l.caja.height(), 0.01) << l.texto.toStdString();
    }
    EXPECT_EQ(filas, 29);
    // The word's lines between the address's column and the telephone's, the word whole.
    qreal direccion = 0, telefono = sin.hoja.width();
    for (const PalabraPdf& p : con.palabras) {
        if (p.texto == QLatin1String("12")) direccion = std::max(direccion, p.caja.right());
        if (p.texto == QLatin1String("600")) telefono = std::min(telefono, p.caja.left());
    }
    QVector<PalabraPdf> trozos;
    for (const PalabraPdf& p : con.palabras)
        if (p.texto.contains(QRegularExpression(QStringLiteral("^[zqxwkj]+$")))) trozos << p;
    std::sort(trozos.begin(), trozos.end(), [](const PalabraPdf& a, const PalabraPdf& b) {
        return a.hoja != b.hoja ? a.hoja < b.hoja : a.caja.top() < b.caja.top();
    });
    QString leida;
    for (const PalabraPdf& p : trozos) {
        leida += p.texto;
        EXPECT_GT(p.caja.left(), direccion) << p.texto.toStdString();
        EXPECT_LT(p.caja.right(), telefono) << p.texto.toStdString();
    }
    EXPECT_EQ(leida, palabra);
    EXPECT_GT(trozos.size(), 10);
}

// A right-aligned amount keeps its cell's padding: from its end to the text of the
// left-aligned cell beside it there are two paddings and a border, as from the end of
// a left-aligned text to the amount's neighbour on the other side.
TEST_F(HojaImpresa, UnImporteAlineadoALaDerechaConservaElRellenoDeSuCelda)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Importe"), QStringLiteral("Estado")};
    t.pagina.alineaciones = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("left")};
    t.filas.anadir({QStringLiteral("CASA-1"), QStringLiteral("1775,21"), QStringLiteral("Pendiente")});
    t.filas.anadir({QStringLiteral("CASA-2"), QStringLiteral("123456,78"), QStringLiteral("Cobrado")});
    escribir_visor(std::move(t));
    const DocumentoPdf pdf = imprimir_mostrada();
    const PalabraPdf* importe = pdf.palabra(QStringLiteral("123456,78"));
    const PalabraPdf* estado = pdf.palabra(QStringLiteral("Cobrado"));
    ASSERT_TRUE(importe && estado);
    // Two paddings and a border of 3 page units each side, 0.75 points a unit.
    EXPECT_NEAR(estado->caja.left() - importe->caja.right(), 2 * 3 * 0.75, 0.5);
}

// The preview paints the row that the bottom of its window cuts, not only the rows it
// shows whole.
TEST_F(HojaImpresa, LaVistaPreviaPintaLaFilaQueElBordeDeAbajoCorta)
{
    const QColor magenta(0xFF, 0, 0xFF);
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente")};
    for (int i = 1; i <= 300; ++i)
        t.filas.anadir({QStringLiteral("R-%1").arg(i), QStringLiteral("Peña García")}, {magenta, magenta});
    escribir_visor(std::move(t));
    int cortadas = 0, vistas = 0;
    modal.pasos.push_back([&](QDialog& d) {
        d.resize(900, 700);
        auto* tabla = d.findChild<QAbstractScrollArea*>(QStringLiteral("Tabla"));
        EXPECT_NE(tabla, nullptr);
        if (!tabla) return int(QDialog::Rejected);
        const int paso = tabla->verticalScrollBar()->singleStep();
        // Scrolled so that the window's bottom falls inside a row, at several places.
        for (int desde = 1; desde < 4 * paso; desde += paso / 3 + 1) {
            tabla->verticalScrollBar()->setValue(tabla->verticalScrollBar()->maximum() / 2 + desde);
            const QImage imagen = tabla->viewport()->grab().toImage();
            int magentas = 0;
            for (int y = imagen.height() - 4; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x) magentas += imagen.pixel(x, y) == magenta.rgb();
            ++vistas;
            cortadas += magentas > imagen.width();
        }
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(mostrar_visor());
    EXPECT_GT(vistas, 5);
    EXPECT_EQ(cortadas, vistas);
}

// The first row ("R-n") of each sheet; "" for a sheet without rows.
QStringList primeras_filas(const DocumentoPdf& pdf)
{
    QStringList r;
    for (int h = 1; h <= pdf.hojas; ++h) {
        QString primera;
        for (const LineaPdf& l : pdf.lineas(h))
            if (l.texto.startsWith(QLatin1String("R-"))) {
                primera = l.texto.section(u' ', 0, 0);
                break;
            }
        r << primera;
    }
    return r;
}

QPageRanges rango(int desde, int hasta)
{
    QPageRanges r;
    r.addRange(desde, hasta);
    return r;
}

// "Páginas desde ... a ..." of the print dialog: the sheets asked for and no others,
// each as in the whole print with its header row; copies of them, collated or not.
TEST_F(HojaImpresa, SeImprimenSoloLasPaginasPedidasConSusCabecerasYSusCopias)
{
    const DocumentoPdf entera = imprimir_lista(200);
    ASSERT_GE(entera.hojas, 4);
    const QStringList todas = primeras_filas(entera);
    struct Caso {
        QPageRanges paginas;
        int copias;
        bool intercalar;
        QVector<int> hojas; // of the whole print, from 1
    };
    const Caso casos[] = {
        {rango(2, 3), 1, false, {2, 3}},
        {rango(2, 3), 2, true, {2, 3, 2, 3}},
        {rango(2, 3), 2, false, {2, 2, 3, 3}},
        {rango(1, 1), 1, false, {1}},
        {rango(entera.hojas, entera.hojas + 5), 1, false, {entera.hojas}},
        {{}, 1, false, {}}, // every sheet
    };
    for (const Caso& c : casos) {
        impresion.paginas = c.paginas;
        impresion.copias = c.copias;
        impresion.intercalar = c.intercalar;
        const DocumentoPdf pdf = imprimir_lista(200);
        const QString caso = c.paginas.toString() + QStringLiteral(" x%1").arg(c.copias);
        QStringList esperadas;
        for (int h : c.hojas) esperadas << todas.value(h - 1);
        if (c.hojas.isEmpty()) esperadas = todas;
        EXPECT_EQ(primeras_filas(pdf), esperadas) << caso.toStdString();
        for (int h = 1; h <= pdf.hojas; ++h) EXPECT_EQ(pdf.con(QStringLiteral("Número Cliente"), h).size(), 1) << h;
    }
    EXPECT_TRUE(mensajes.vistos.empty());
}

// A range wholly past the last sheet prints nothing, and the user is told why, on a
// list's page and on a page of text alike.
TEST_F(HojaImpresa, UnIntervaloTrasLaUltimaHojaNoImprimeNadaYLoDice)
{
    QString html = QStringLiteral("<html><body>");
    for (int i = 1; i <= 200; ++i) html += QStringLiteral("<p>R-%1 Peña García</p>").arg(i);
    html += QStringLiteral("</body></html>");
    for (const bool tabla : {true, false}) {
        impresion.paginas = {};
        const DocumentoPdf entera = tabla ? imprimir_lista(200) : (escribir_visor(html), imprimir_mostrada());
        ASSERT_GE(entera.hojas, 4);
        impresion.paginas = rango(entera.hojas + 1, entera.hojas + 100);
        mensajes.vistos.clear();
        const DocumentoPdf ninguna = tabla ? imprimir_lista(200) : (escribir_visor(html), imprimir_mostrada());
        EXPECT_EQ(ninguna.hojas, 0) << tabla;
        ASSERT_EQ(mensajes.vistos.size(), 1u) << tabla;
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("El intervalo de páginas elegido está fuera del documento: tiene %1 páginas.")
                      .arg(entera.hojas));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Exclamacion);
    }
}

// A page shown through the text layout (not a list's table) prints the sheets asked for too.
TEST_F(HojaImpresa, UnaPaginaDeTextoImprimeSoloLasPaginasPedidas)
{
    QString html = QStringLiteral("<html><body>");
    for (int i = 1; i <= 200; ++i) html += QStringLiteral("<p>R-%1 Peña García</p>").arg(i);
    escribir_visor(html + QStringLiteral("</body></html>"));
    const DocumentoPdf entera = imprimir_mostrada();
    ASSERT_GE(entera.hojas, 4);
    const QStringList todas = primeras_filas(entera);
    impresion.paginas = rango(2, 3);
    impresion.copias = 2;
    impresion.intercalar = true;
    const DocumentoPdf pdf = imprimir_mostrada();
    EXPECT_EQ(primeras_filas(pdf), QStringList({todas[1], todas[2], todas[1], todas[2]}));
}

// Visor's print of a long page, as text or as a list's table, is laid out and painted
// beside the windows (the PDF written there), which keep turning meanwhile, and every
// sheet reaches the PDF.
TEST_F(HojaImpresa, UnaPaginaLargaSeImprimeMientrasLasVentanasSiguen)
{
    QString html = QStringLiteral("<html><body>");
    for (int i = 1; i <= 2000; ++i) html += QStringLiteral("<p>R-%1 Peña García</p>").arg(i);
    const std::pair<const char*, std::function<void()>> paginas[] = {
        {"text", [&] { escribir_visor(html + QStringLiteral("</body></html>")); }},
        {"list",
         [&] {
             PaginaTabla t;
             t.pagina.titulo = QStringLiteral("Listado de Recibos");
             t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente")};
             for (int i = 1; i <= 2000; ++i)
                 t.filas.anadir({QStringLiteral("R-%1").arg(i), QStringLiteral("Peña García")});
             escribir_visor(std::move(t));
         }},
    };
    for (const auto& [que, escribir] : paginas) {
        SCOPED_TRACE(que);
        escribir();
        int turnos_imprimiendo = 0;
        QTimer turnos;
        vigilar_durante_esperas(&turnos);
        QObject::connect(&turnos, &QTimer::timeout, [&] { turnos_imprimiendo += trabajo_aparte_en_curso(); });
        turnos.start(0);
        const DocumentoPdf pdf = imprimir_mostrada();
        turnos.stop();
        EXPECT_GT(turnos_imprimiendo, 0) << "the page was printed on the windows' thread";
        EXPECT_GT(pdf.hojas, 20);
        EXPECT_EQ(hoja_de(pdf, QStringLiteral("R-2000")), pdf.hojas);
    }
}

// A row taller than a sheet goes on over the next sheets: every one of its words prints
// once, in order, each sheet within its margins under the header row, and the row after
// it follows its end.
TEST_F(HojaImpresa, UnaFilaMasAltaQueUnaHojaSigueEnLaSiguienteEntera)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cuenta"), QStringLiteral("Titular"),
                          QStringLiteral("Concepto")};
    // The unbreakable accounts keep the concept narrow.
    const QString cuenta = QStringLiteral("ES91 2100 0418 4502 0005 1332 0001 0002");
    // Words of letters alone (a piece with a digit never breaks), each its own.
    const QStringList palabras = palabras_distintas(u'w', 1200);
    t.filas.anadir({QStringLiteral("R-1"), cuenta, cuenta, QStringLiteral("Alquiler")});
    t.filas.anadir({QStringLiteral("R-2"), cuenta, cuenta, palabras.join(u' ')});
    t.filas.anadir({QStringLiteral("R-3"), cuenta, cuenta, QStringLiteral("Alquiler")});
    escribir_visor(std::move(t));
    QString mostrado;
    modal.pasos.push_back([&](QDialog& d) {
        auto& v = dynamic_cast<Visor&>(d);
        mostrado = v.texto();
        pulsar(v.Picture_Imprimir);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(mostrar_visor());
    // The preview shows every word.
    EXPECT_TRUE(mostrado.contains(palabras.join(u' ')));
    ASSERT_EQ(impresion.pdfs.size(), 1);
    const DocumentoPdf pdf = leer_pdf(impresion.pdfs[0]);
    ASSERT_GE(pdf.hojas, 3);
    QStringList impresas;
    int hoja = 0;
    for (const PalabraPdf& p : pdf.palabras)
        if (p.texto.startsWith(u'w')) {
            impresas << p.texto;
            EXPECT_GE(p.hoja, hoja) << p.texto.toStdString();
            hoja = p.hoja;
        }
    // pdftotext reads each sheet's words top to bottom, left to right, as the lines run.
    EXPECT_EQ(impresas, palabras);
    EXPECT_GT(hoja_de(pdf, palabras.last()), hoja_de(pdf, palabras.first()));
    EXPECT_EQ(hoja_de(pdf, QStringLiteral("R-3")), hoja_de(pdf, palabras.last()));
    const QRectF area = area_impresa();
    for (int h = 1; h <= pdf.hojas; ++h) {
        EXPECT_LE(abajo_pintado(imagen_hoja_pdf(impresion.pdfs.last(), h)), area.bottom()) << h;
        EXPECT_EQ(pdf.con(QStringLiteral("Número Cuenta Titular Concepto"), h).size(), 1) << h;
    }
    EXPECT_EQ(pdf.solapes(), "");
}

// Every word of a cell reaches the sheet once and in order, whatever separates it from
// the next: a line or paragraph separator pasted from a document, a next-line control,
// a vertical tab, a form feed, a tab, CR LF, or several of them. None prints as a glyph
// of its own, and a long cell of them wraps as one of blanks does.
TEST_F(HojaImpresa, CadaPalabraDeUnaCeldaLlegaALaHojaSeaCualSeaSuSeparador)
{
    const std::pair<const char*, QString> separadores[] = {
        {"U+2028", QString(QChar(0x2028))},
        {"U+2029", QString(QChar(0x2029))},
        {"U+0085", QString(QChar(0x85))},
        {"VT", QStringLiteral("\v")},
        {"FF", QStringLiteral("\f")},
        {"tab", QStringLiteral("\t")},
        {"CR LF", QStringLiteral("\r\n")},
        {"several", QChar(0x2028) + QStringLiteral(" \r\n") + QChar(0x85) + QChar(0x2029)},
    };
    PaginaTabla t, blancos;
    for (PaginaTabla* p : {&t, &blancos}) {
        p->pagina.titulo = QStringLiteral("Listado de Clientes");
        p->pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente")};
    }
    const int por_celda = 4, larga = 60;
    const QStringList palabras = palabras_distintas(u'w', int(std::size(separadores)) * (por_celda + larga));
    QStringList esperadas;
    qsizetype siguiente = 0;
    int fila = 0;
    for (const int n : {por_celda, larga})
        for (const auto& [nombre, separador] : separadores) {
            const QStringList suyas = palabras.mid(siguiente, n);
            siguiente += n;
            esperadas << suyas;
            // The first cells start and end with the separator too.
            const QString extremo = n == por_celda ? separador : QString();
            const QString numero = QStringLiteral("R-%1").arg(++fila);
            t.filas.anadir({numero, extremo + suyas.join(separador) + extremo});
            blancos.filas.anadir({numero, suyas.join(u' ')});
        }
    escribir_visor(std::move(blancos));
    const DocumentoPdf con_blancos = imprimir_mostrada();
    escribir_visor(std::move(t));
    const DocumentoPdf pdf = imprimir_mostrada();
    ASSERT_GT(pdf.hojas, 0);
    EXPECT_EQ(diferencia(pdf.palabras_de(u'w'), esperadas), "");
    // Nothing else is printed than with blanks: no box for a separator, beside a word or alone.
    auto textos = [](const DocumentoPdf& d) {
        QStringList r;
        for (const PalabraPdf& p : d.palabras) r << p.texto;
        return r;
    };
    EXPECT_EQ(diferencia(textos(pdf), textos(con_blancos)), "");
    // The long cells wrap between their words within the sheet.
    EXPECT_EQ(pdf.solapes(), "");
    const PalabraPdf* primera = pdf.palabra(esperadas[std::size(separadores) * por_celda]);
    const PalabraPdf* ultima = pdf.palabra(esperadas[std::size(separadores) * por_celda + larga - 1]);
    ASSERT_TRUE(primera && ultima);
    EXPECT_TRUE(ultima->hoja > primera->hoja || ultima->caja.top() > primera->caja.bottom());
}

// A row with two cells taller than a sheet: every word of each prints once, in order,
// whether their numbers of lines differ by an odd or an even number, each sheet within
// its margins, and the row after it follows its end.
TEST_F(HojaImpresa, DosCeldasMasAltasQueUnaHojaSeImprimenEnterasLasDos)
{
    const QString cuenta = QStringLiteral("ES91 2100 0418 4502 0005 1332 0001 0002");
    const QStringList largas = palabras_distintas(u'w', 700);
    const QRectF area = area_impresa();
    std::set<int> paridades;
    for (int menos : {0, 4, 8, 12, 16, 24, 40}) {
        const QStringList cortas = palabras_distintas(u'v', 700 - menos);
        PaginaTabla t;
        t.pagina.titulo = QStringLiteral("Listado de Clientes");
        t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cuenta"), QStringLiteral("Notas"),
                              QStringLiteral("Observaciones")};
        t.filas.anadir({QStringLiteral("R-1"), cuenta, largas.join(u' '), cortas.join(u' ')});
        t.filas.anadir({QStringLiteral("R-2"), cuenta, QStringLiteral("Alquiler"), QStringLiteral("Fin")});
        escribir_visor(std::move(t));
        const DocumentoPdf pdf = imprimir_mostrada();
        const std::string caso = "menos " + std::to_string(menos);
        ASSERT_GE(pdf.hojas, 3) << caso;
        int lineas_largas = 0, lineas_cortas = 0;
        EXPECT_EQ(diferencia(pdf.palabras_de(u'w', &lineas_largas), largas), "") << caso;
        EXPECT_EQ(diferencia(pdf.palabras_de(u'v', &lineas_cortas), cortas), "") << caso;
        paridades.insert(std::abs(lineas_largas - lineas_cortas) % 2);
        EXPECT_EQ(hoja_de(pdf, QStringLiteral("R-2")),
                  std::max(hoja_de(pdf, largas.last()), hoja_de(pdf, cortas.last())))
            << caso;
        for (int h = 1; h <= pdf.hojas; ++h)
            EXPECT_LE(abajo_pintado(imagen_hoja_pdf(impresion.pdfs.last(), h)), area.bottom()) << caso << " " << h;
        EXPECT_EQ(pdf.solapes(), "") << caso;
    }
    // Both kinds of difference were printed.
    EXPECT_EQ(paridades, (std::set<int>{0, 1}));
}

// The sheets a print takes from what the dialog says: its range, the order, copies the
// printer does not make (a PDF file makes none), collated or one sheet's copies together.
TEST(HojasAImprimir, SegunElRangoElOrdenYLasCopias)
{
    struct Caso {
        int desde, hasta; // 0: every page
        bool al_reves;
        int copias;
        bool intercalar;
        QVector<int> hojas;
    };
    const Caso casos[] = {
        {0, 0, false, 1, false, {0, 1, 2, 3, 4}},
        {2, 3, false, 1, false, {1, 2}},
        {2, 3, true, 1, false, {2, 1}},
        {2, 3, false, 2, true, {1, 2, 1, 2}},
        {2, 3, false, 2, false, {1, 1, 2, 2}},
        {4, 9, false, 1, false, {3, 4}},
        {6, 9, false, 1, false, {}},
    };
    for (const Caso& c : casos) {
        QPrinter impresora;
        impresora.setOutputFormat(QPrinter::PdfFormat);
        if (c.desde > 0) {
            impresora.setPrintRange(QPrinter::PageRange);
            impresora.setFromTo(c.desde, c.hasta);
        }
        impresora.setPageOrder(c.al_reves ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        impresora.setCopyCount(c.copias);
        impresora.setCollateCopies(c.intercalar);
        EXPECT_EQ(hojas_a_imprimir(impresora, 5), c.hojas) << c.desde << "-" << c.hasta << " x" << c.copias;
    }
}

// The real print dialog offers the page range and collated copies, which every print
// honours, and neither the current page nor a selection, which none can.
TEST(DialogoImpresion, OfreceElRangoDePaginasYNoLaPaginaActualNiLaSeleccion)
{
    usar_servicio_impresion(nullptr);
    QAbstractPrintDialog::PrintDialogOptions opciones;
    bool visto = false;
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            visto = true;
            opciones = d->options();
            d->reject();
        }
    });
    buscar.start(20);
    bool pintado = false;
    {
        const Vigia vigia("El diálogo de impresión", 60);
        EXPECT_FALSE(impresion().imprimir(nullptr, QStringLiteral("Prueba"), [&](QPrinter&) {
            pintado = true;
            return true;
        }));
    }
    ASSERT_TRUE(visto);
    EXPECT_FALSE(pintado);
    EXPECT_TRUE(opciones.testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(opciones.testFlag(QAbstractPrintDialog::PrintCollateCopies));
    EXPECT_FALSE(opciones.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    EXPECT_FALSE(opciones.testFlag(QAbstractPrintDialog::PrintSelection));
}

// The "to" box of the page range of the print dialog open now; null when none is.
QSpinBox* hasta_del_dialogo()
{
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    return d ? d->findChild<QSpinBox*>(QStringLiteral("to")) : nullptr;
}

// The print dialog's page range reaches the document's last sheet when it is known
// before the dialog, and any page when it is not (a list's sheets depend on the paper
// chosen there), never stopping at 9999: a list of 13,876 sheets takes "13876".
TEST(DialogoImpresion, ElIntervaloLlegaALaUltimaHojaDelDocumento)
{
    usar_servicio_impresion(nullptr);
    for (const int hojas : {0, 151, 13876}) {
        int maximo = -1;
        QString escrito;
        QTimer buscar;
        QObject::connect(&buscar, &QTimer::timeout, [&] {
            if (QSpinBox* hasta = hasta_del_dialogo()) {
                maximo = hasta->maximum();
                // "Páginas desde ... a ...", then the last page typed.
                QApplication::activeModalWidget()->findChild<QRadioButton*>(QStringLiteral("printRange"))->click();
                hasta->setFocus();
                hasta->selectAll();
                QTest::keyClicks(hasta, QStringLiteral("13876"));
                escrito = hasta->text();
                qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
            }
        });
        buscar.start(20);
        const Vigia vigia("El diálogo de impresión", 60);
        EXPECT_FALSE(impresion().imprimir(
            nullptr, QStringLiteral("Prueba"), [](QPrinter&) { return true; }, QPageLayout::Portrait, hojas));
        if (hojas == 0) {
            EXPECT_GE(maximo, 1000000);
            EXPECT_EQ(escrito, QStringLiteral("13876"));
        } else {
            EXPECT_EQ(maximo, hojas);
        }
        if (hojas == 13876) {
            EXPECT_EQ(escrito, QStringLiteral("13876"));
        }
    }
}

// The print dialog that the preview's print button opens ranges over the sheets the
// preview shows, also when it opens again after the preview was laid out anew.
TEST(DialogoImpresion, ElDeLaVistaPreviaLlegaALaUltimaHojaQueMuestra)
{
    usar_servicio_impresion(nullptr);
    int paginas = 3;
    const auto pintar = [&](QPrinter& impresora) {
        QPainter p(&impresora);
        for (int h = 1; h <= paginas; ++h) {
            if (h > 1) impresora.newPage();
            p.drawText(100, 100, QString::number(h));
        }
        return true;
    };
    QVector<int> maximos;
    int pulsado = 0;
    bool esperando = false; // the print button pressed, its dialog not seen yet
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        if (QSpinBox* hasta = hasta_del_dialogo()) {
            maximos << hasta->maximum();
            esperando = false;
            qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
            return;
        }
        auto* vista = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!vista || esperando) return;
        if (pulsado == 2) {
            vista->reject();
            return;
        }
        if (pulsado == 1) {
            paginas = 5;
            vista->findChild<QPrintPreviewWidget*>()->updatePreview();
        }
        ++pulsado;
        esperando = true;
        // The print button, the last of the preview's tool bar, pressed once this
        // timer's turn is over (it waits in the dialog it opens).
        QTimer::singleShot(0, vista->findChild<QToolBar*>()->actions().last(), &QAction::trigger);
    });
    buscar.start(20);
    const Vigia vigia("La vista previa", 60);
    impresion().vista_previa(nullptr, QStringLiteral("Prueba"), pintar);
    EXPECT_EQ(maximos, QVector<int>({3, 5}));
}

} // namespace

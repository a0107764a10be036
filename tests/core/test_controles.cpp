// Placing controls: a caption whose font draws it wider than its place grows.
#include "core/controles.h"
#include "data/formatos.h"
#include "data/maqueta_tabla.h"
#include "support/separadores.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace velmora;

namespace {

TEST(AjustarATexto, CreceHaciaElLadoContrarioASuAlineacion)
{
    QWidget padre;
    padre.resize(800, 200);
    const QString largo = QStringLiteral("Cargando Datos de todos los inmuebles...");
    struct Caso {
        const char* nombre;
        Qt::Alignment alineacion;
        QString texto;
    };
    const Caso casos[] = {{"izquierda", Qt::AlignLeft | Qt::AlignVCenter, largo},
                          {"derecha", Qt::AlignRight | Qt::AlignVCenter, largo},
                          {"centro", Qt::AlignCenter, largo},
                          {"cabe", Qt::AlignLeft, QStringLiteral("Sí")}};
    for (const Caso& c : casos) {
        QLabel* l = crear_etiqueta(&padre, QStringLiteral("Etiqueta"), c.texto, 3000, 300, 900, 300);
        l->setAlignment(c.alineacion);
        const QRect antes = l->geometry();
        ajustar_a_texto(l);
        const QRect despues = l->geometry();
        EXPECT_GE(despues.width(), l->fontMetrics().horizontalAdvance(c.texto)) << c.nombre;
        EXPECT_EQ(despues.top(), antes.top()) << c.nombre;
        EXPECT_EQ(despues.height(), antes.height()) << c.nombre;
        if (QLatin1String(c.nombre) == QLatin1String("cabe")) {
            EXPECT_EQ(despues, antes);
        }
        if (c.alineacion & Qt::AlignLeft) {
            EXPECT_EQ(despues.left(), antes.left()) << c.nombre;
        }
        if (c.alineacion & Qt::AlignRight) {
            EXPECT_EQ(despues.right(), antes.right()) << c.nombre;
        }
        if (c.alineacion & Qt::AlignHCenter) {
            EXPECT_NEAR(despues.center().x(), antes.center().x(), 1) << c.nombre;
        }
        delete l;
    }
}

} // namespace

namespace {

// Every one-line box of a screen keeps control characters out, pasted or set, the
// cursor staying where the user left it; a box that checks its own input keeps its check.
TEST(CajasDeTexto, NoGuardanCaracteresDeControl)
{
    QWidget pantalla;
    QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    QLineEdit* numero = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Numero"), 0, 400, 3000, 315);
    auto* propio = new QIntValidator(numero);
    numero->setValidator(propio);
    pantalla.show();

    QApplication::clipboard()->setText(QStringLiteral("Ana") + QChar(0)
                                       + QStringLiteral(" L\u00f3pez\a\u0085\x7f\r\n"));
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("Sra. "));
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(caja, QStringLiteral("!"));
    EXPECT_EQ(caja->text(), QString::fromUtf8("Sra. Ana López!"));
    caja->setText(QStringLiteral("\tRef\x1b-1"));
    EXPECT_EQ(caja->text(), QStringLiteral("Ref-1"));
    EXPECT_EQ(numero->validator(), propio);
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("a\u009fb\u00a0c"), QStringLiteral("ab\u00a0c")},
        {QStringLiteral("Calle Sol\r\n3\t2\u00ba"), QStringLiteral("Calle Sol 3 2\u00ba")},
        {QStringLiteral("\r\nSol \n\a 3\n"), QStringLiteral("Sol  3")},
        {QStringLiteral("Jos\u00e9"), QStringLiteral("Jos\u00e9")},
    };
    for (const auto& [texto, limpio] : casos) EXPECT_EQ(sin_caracteres_control(texto), limpio) << texto.toStdString();
}

// A line or paragraph separator pasted into a one-line box (a name copied from a
// document) is a blank between two words, as a line break is: a list would otherwise
// end the name at it. One at either end, or beside a blank, leaves nothing.
TEST(CajasDeTexto, UnSeparadorDeLineasPegadoEsUnBlanco)
{
    QWidget pantalla;
    QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    pantalla.show();
    const QChar linea(0x2028), parrafo(0x2029);
    QApplication::clipboard()->setText(QStringLiteral("Ana") + linea + QStringLiteral("Mar\u00eda Pe\u00f1a") + parrafo
                                       + QStringLiteral("Ruiz") + linea + parrafo + QStringLiteral("Gil") + linea);
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(caja, QStringLiteral("!"));
    EXPECT_EQ(caja->text(), QString::fromUtf8("Ana María Peña Ruiz Gil!"));
    const std::pair<QString, QString> casos[] = {
        {linea + QStringLiteral("Sol"), QStringLiteral("Sol")},
        {QStringLiteral("Sol ") + parrafo + QStringLiteral("3"), QStringLiteral("Sol 3")},
        {QStringLiteral("Sol") + parrafo + QStringLiteral("\r\n") + linea + QStringLiteral("3"),
         QStringLiteral("Sol 3")},
    };
    for (const auto& [texto, limpio] : casos) {
        caja->setText(texto);
        EXPECT_EQ(caja->text(), limpio) << texto.toStdString();
    }
}

// Every separator pasted between words (a word processor's manual line break is a VT,
// a page break an FF, a mainframe's line end U+0085) is one blank, as each prints.
// An editable drop-down list's box is a one-line box as any other.
TEST(CajasDeTexto, CadaSeparadorPegadoEntrePalabrasEsUnBlanco)
{
    QWidget pantalla;
    QLineEdit* nombre_caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    auto* lista = crear_control<Desplegable>(&pantalla, QStringLiteral("Combo_Motivo"), 0, 400, 3000, 315);
    lista->setEditable(true);
    lista->addItems({QStringLiteral("Visita"), QStringLiteral("Firma")});
    pantalla.show();
    const std::pair<const char*, QString> separadores[] = {
        {"LF", QStringLiteral("\n")},      {"CR", QStringLiteral("\r")},       {"CR LF", QStringLiteral("\r\n")},
        {"tab", QStringLiteral("\t")},     {"VT", QStringLiteral("\v")},       {"FF", QStringLiteral("\f")},
        {"U+0085", QString(QChar(0x85))},  {"U+2028", QString(QChar(0x2028))}, {"U+2029", QString(QChar(0x2029))},
        {"VT FF", QStringLiteral("\v\f")},
    };
    const std::pair<const char*, QLineEdit*> cajas[] = {{"box", nombre_caja},
                                                        {"editable drop-down list", lista->lineEdit()}};
    for (const auto& [que, caja] : cajas) {
        SCOPED_TRACE(que);
        for (const auto& [nombre, s] : separadores) {
            caja->clear();
            QApplication::clipboard()->setText(QStringLiteral("Ana") + s + QString::fromUtf8("María") + s
                                               + QString::fromUtf8("Peña") + s);
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(caja, QStringLiteral("!"));
            EXPECT_EQ(caja->text(), QString::fromUtf8("Ana María Peña!")) << nombre;
        }
    }
    // What the list's box holds is what the list gives as its text.
    EXPECT_EQ(lista->currentText(), QString::fromUtf8("Ana María Peña!"));
}

// The check is on every one-line box, not only on the named boxes of the screens: one
// made without a name, an input box's, a box that is a window of its own.
TEST(CajasDeTexto, TodaCajaDeUnaLineaQuitaLosCaracteresDeControl)
{
    QWidget pantalla;
    QLineEdit* nombrada = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    auto* sin_nombre = new QLineEdit(&pantalla);
    auto* lista = new QComboBox(&pantalla);
    lista->setEditable(true);
    QInputDialog entrada;
    entrada.setInputMode(QInputDialog::TextInput);
    QLineEdit suelta;
    for (QWidget* w : std::initializer_list<QWidget*>{&pantalla, &entrada, &suelta}) w->show();
    const std::pair<const char*, QLineEdit*> cajas[] = {
        {"named", nombrada},
        {"unnamed", sin_nombre},
        {"input box", entrada.findChild<QLineEdit*>()},
        {"window of its own", &suelta},
        {"editable drop-down list", lista->lineEdit()},
    };
    for (const auto& [que, caja] : cajas) {
        ASSERT_NE(caja, nullptr) << que;
        caja->setText(QStringLiteral("Ana\aSol\x1f 3"));
        EXPECT_EQ(caja->text(), QStringLiteral("AnaSol 3")) << que;
    }
}

// Every control character stays out of a box, the unit separator too: it parts the
// cells of a page's rows, so a name holding one would print as two cells.
TEST(CajasDeTexto, NingunCaracterDeControlLlegaALasFilasDeUnaPagina)
{
    QWidget pantalla;
    QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    pantalla.show();
    for (char16_t u = 0; u <= 0xA0; ++u) {
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        EXPECT_EQ(es_caracter_control(QChar(u)), control) << int(u);
        if (!control) continue;
        // A line break, tab, next-line control or NUL (where C ends a string) parts two
        // words; any other control is nothing.
        const bool separa = u == 0 || (u >= u'\t' && u <= u'\r') || u == 0x85;
        caja->setText(QStringLiteral("Ana") + QChar(u) + QStringLiteral("Sol"));
        EXPECT_EQ(caja->text(), separa ? QStringLiteral("Ana Sol") : QStringLiteral("AnaSol")) << int(u);
    }
    caja->setText(QStringLiteral("Ana") + QChar(0x1F) + QStringLiteral("Sol"));
    FilasPagina filas;
    filas.anadir({caja->text(), QStringLiteral("1.234,56")});
    EXPECT_EQ(filas.fila(0), QStringList({QStringLiteral("AnaSol"), QStringLiteral("1.234,56")}));
}

// A box's cap limits what the user types or pastes, as Qt's maxLength does, never what
// the box is filled with: a stored value longer than the cap is shown whole, its
// beginning in sight, and goes back whole; it takes no more typing, and gives up
// characters deleted.
TEST(CajasDeTexto, ElTopeLimitaLoTecleadoNoLoGuardado)
{
    QWidget pantalla;
    QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    QLineEdit* otra = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Otra"), 0, 400, 3000, 315);
    poner_tope(caja, 5);
    const QString antes = QStringLiteral("Calle del Sol 3"), despues = QStringLiteral("Avenida del Mar 12");
    caja->setText(antes); // a card filled before it opens
    pantalla.show();
    otra->setFocus();
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(caja->cursorPosition(), 0);
    caja->setText(despues);
    EXPECT_EQ(caja->text(), despues);
    EXPECT_EQ(caja->cursorPosition(), 0);
    EXPECT_EQ(texto_guardado(caja), despues);

    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_End);
    QTest::keyClicks(caja, QStringLiteral("x"));
    EXPECT_EQ(caja->text(), despues);
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), despues.chopped(1));
    // Emptied, it takes its cap typed or pasted, what came first; a text set while the
    // user is in the box leaves the cursor where typing goes on.
    caja->clear();
    QTest::keyClicks(caja, QStringLiteral("abcdefgh"));
    EXPECT_EQ(caja->text(), QStringLiteral("abcde"));
    caja->setText(QStringLiteral("ab"));
    EXPECT_EQ(caja->cursorPosition(), 2);
    QApplication::clipboard()->setText(QStringLiteral("12345678"));
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja->text(), QStringLiteral("ab123"));
    EXPECT_EQ(caja->cursorPosition(), 5);
    // A box without a cap takes any length typed.
    otra->setFocus();
    QTest::keyClicks(otra, QString(300, u'y'));
    EXPECT_EQ(otra->text().size(), 300);
}

// A stored value that a box shows changed (a separator or a NUL as a blank, another
// control as nothing) goes back as it was read while the user has not edited the box,
// filled before the box first showed or after; once edited, the box gives what it shows,
// and a value shown as it is forgets the one before.
TEST(CajasDeTexto, LoGuardadoQueLaCajaMuestraCambiadoVuelveComoSeLeyo)
{
    std::vector<std::pair<const char*, QString>> separadores = prueba::separadores_guardados();
    separadores.emplace_back("NUL", QString(QChar(0)));
    for (const bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "filled before it shows" : "filled once shown");
        for (const auto& [nombre, s] : separadores) {
            QWidget pantalla;
            QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
            const QString guardado = QStringLiteral("Ana") + s + QString::fromUtf8("María") + QChar(0x7);
            if (antes) caja->setText(guardado);
            pantalla.show();
            if (!antes) caja->setText(guardado);
            EXPECT_EQ(caja->text(), QString::fromUtf8("Ana María")) << nombre;
            EXPECT_EQ(texto_guardado(caja), guardado) << nombre;
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_End);
            QTest::keyClicks(caja, QStringLiteral("!"));
            EXPECT_EQ(texto_guardado(caja), QString::fromUtf8("Ana María!")) << nombre;
            QTest::keyClick(caja, Qt::Key_Backspace);
            EXPECT_EQ(texto_guardado(caja), QString::fromUtf8("Ana María")) << nombre;
            caja->setText(guardado);
            caja->setText(QStringLiteral("Eva"));
            EXPECT_EQ(texto_guardado(caja), QStringLiteral("Eva")) << nombre;
        }
    }
}

// A box filled with another record whose value is the text the box already shows
// for the stored one before ("A B" for "A⟨U+2028⟩B") gives that record's value back,
// not the one before; filled again with the first, the first. Drop-down lists alike.
TEST(CajasDeTexto, OtroRegistroConElMismoTextoMostradoDaSuPropioValor)
{
    QWidget pantalla;
    QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    QComboBox* lista = crear_control<Desplegable>(&pantalla, QStringLiteral("Combo_Tipo"), 0, 400, 3000, 315);
    lista->setEditable(true);
    pantalla.show();
    caja_de_una_linea(lista->lineEdit());
    const QString separado = QStringLiteral("Ana") + QChar(0x2028) + QStringLiteral("Gil");
    const QString llano = QStringLiteral("Ana Gil");
    for (const QString& valor : {separado, llano, separado, llano}) {
        mostrar_guardado(caja, valor);
        mostrar_guardado(lista, valor);
        EXPECT_EQ(caja->text(), llano);
        EXPECT_EQ(texto_guardado(caja), valor);
        EXPECT_EQ(lista->currentText(), llano);
        EXPECT_EQ(texto_guardado(lista), valor);
    }
    lista->addItem(llano);
    mostrar_guardado(lista, separado);
    poner_texto_lista(lista, llano);
    EXPECT_EQ(texto_guardado(lista), llano);
}

// An undo gives back a text the box held: never cut to its cap, and back to the
// stored value it was filled with, that value goes back as it was read. A full box
// still takes no more typing.
TEST(CajasDeTexto, DeshacerDevuelveLoQueLaCajaTeniaSinCortarlo)
{
    QWidget pantalla;
    QLineEdit* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    poner_tope(caja, 50);
    pantalla.show();
    const QString guardado = QStringLiteral("Largo") + QChar(0x2028) + QString(250, u'z');
    const QString mostrado = QStringLiteral("Largo ") + QString(250, u'z');
    mostrar_guardado(caja, guardado);
    caja->setFocus();
    // Two steps to undo: a Delete, then a Backspace.
    QTest::keyClick(caja, Qt::Key_End);
    QTest::keyClick(caja, Qt::Key_Left);
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text().size(), 254);
    QTest::keyClicks(caja, QStringLiteral("x"));
    EXPECT_EQ(caja->text().size(), 254);
    QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caja->text(), mostrado.chopped(1));
    EXPECT_TRUE(caja->hasAcceptableInput());
    EXPECT_EQ(texto_guardado(caja), mostrado.chopped(1));
    QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caja->text(), mostrado);
    EXPECT_EQ(texto_guardado(caja), guardado);
    // Redone, the edit stands again; undone, the stored value.
    QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(caja->text(), mostrado.chopped(1));
    EXPECT_EQ(texto_guardado(caja), mostrado.chopped(1));
    QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(caja, QStringLiteral("x"));
    EXPECT_EQ(caja->text(), mostrado);
    EXPECT_EQ(texto_guardado(caja), guardado);
}

// Every box of a card gives back the value a card filled it with, byte for byte, while
// the user has not edited that box; it shows it as a box can. A value shown as the one
// before it ("A B" after "A⟨U+2028⟩B", LF after CR LF) is its own. Once edited, the box
// gives what it holds; the edit undone, the value again.
TEST(CajasDelPrograma, DevuelvenElValorDadoHastaQueElUsuarioLasEdita)
{
    std::vector<std::pair<const char*, QString>> valores = prueba::valores_mostrados_de_otro_modo();
    for (const auto& [nombre, s] : prueba::separadores_guardados())
        valores.emplace_back(nombre, QStringLiteral("Calle") + s + QStringLiteral("Mayor"));
    QWidget pantalla;
    auto* caja = crear_control<CajaTexto>(&pantalla, QStringLiteral("Text_Nombre"), 0, 0, 3000, 315);
    auto* lista = crear_control<Desplegable>(&pantalla, QStringLiteral("Combo_Tipo"), 0, 400, 3000, 315);
    lista->setEditable(true);
    auto* notas = crear_control<CajaVariasLineas>(&pantalla, QStringLiteral("Text_Notas"), 0, 800, 3000, 900);
    auto* concepto = crear_control<CajaFormato>(&pantalla, QStringLiteral("Text_Concepto"), 0, 1800, 3000, 900);
    pantalla.show();
    // Tab leaves a multi-line box of the program's, as Qt's box made by crear_control.
    EXPECT_TRUE(notas->tabChangesFocus());
    EXPECT_TRUE(concepto->tabChangesFocus());
    const QString llano = QStringLiteral("Calle Mayor");
    for (const auto& [nombre, valor] : valores) {
        SCOPED_TRACE(nombre);
        for (const QString& v : {valor, llano, valor}) {
            caja->setText(v);
            lista->setEditText(v);
            lista->setCurrentText(v);
            notas->setPlainText(v);
            concepto->setPlainText(v);
            EXPECT_EQ(caja->text(), v);
            EXPECT_EQ(lista->currentText(), v);
            EXPECT_EQ(notas->toPlainText(), v);
            EXPECT_EQ(concepto->toPlainText(), v);
        }
        // What the box shows: a separator a blank on one line.
        EXPECT_FALSE(
            std::any_of(caja->QLineEdit::text().cbegin(), caja->QLineEdit::text().cend(), es_caracter_control));
        EXPECT_FALSE(std::any_of(lista->QComboBox::currentText().cbegin(), lista->QComboBox::currentText().cend(),
                                 es_caracter_control));
        // In a multi-line box, a line break or a tab as Qt draws it; any other control a blank.
        const auto otro_control = [](QChar c) {
            return es_caracter_control(c) && c != u'\t' && c != u'\n' && c != u'\r';
        };
        for (const QString& mostrado : {notas->QPlainTextEdit::toPlainText(), concepto->QTextEdit::toPlainText()})
            EXPECT_FALSE(std::any_of(mostrado.cbegin(), mostrado.cend(), otro_control));
        for (QWidget* w : std::initializer_list<QWidget*>{caja, notas, concepto}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier); // a multi-line box's end
            QTest::keyClick(w, Qt::Key_End);                      // a one-line box's
            QTest::keyClicks(w, QStringLiteral("!"));
        }
        EXPECT_EQ(caja->text(), caja->QLineEdit::text());
        EXPECT_TRUE(caja->text().endsWith(u'!'));
        EXPECT_EQ(notas->toPlainText(), notas->QPlainTextEdit::toPlainText());
        EXPECT_TRUE(notas->toPlainText().endsWith(u'!'));
        EXPECT_EQ(concepto->toPlainText(), concepto->QTextEdit::toPlainText());
        EXPECT_TRUE(concepto->toPlainText().endsWith(u'!'));
        notas->undo();
        concepto->undo();
        EXPECT_EQ(notas->toPlainText(), valor);
        EXPECT_EQ(concepto->toPlainText(), valor);
        // Cleared by the card, the box is empty.
        notas->clear();
        EXPECT_EQ(notas->toPlainText(), QString());
    }
}

// A page's rows read back whole however they fall in its blocks (rows longer than a
// block included), built from lists of cells or cell by cell alike; a copy of the rows
// is its own, and rows moved keep their texts.
TEST(FilasDePagina, LasFilasSeLeenEnterasEnSusBloquesYUnaCopiaEsSuya)
{
    const QString larga(40000, u'x');
    FilasPagina filas;
    QVector<QStringList> esperadas;
    FilaCeldas fila;
    for (int i = 0; i < 3000; ++i) {
        const QStringList celdas{QStringLiteral("fila %1").arg(i), i % 1000 == 7 ? larga : QStringLiteral("Peña"), {}};
        esperadas << celdas;
        if (i % 2 == 0) {
            filas.anadir(celdas);
        } else {
            fila.vaciar();
            for (const QString& c : celdas) fila.anadir(c);
            filas.anadir(fila);
        }
    }
    const FilasPagina copia = filas;
    filas.anadir({QStringLiteral("otra")});
    const FilasPagina movidas = std::move(filas);
    ASSERT_EQ(copia.size(), 3000);
    ASSERT_EQ(movidas.size(), 3001);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(copia.fila(i), esperadas[i]) << i;
        EXPECT_EQ(movidas.fila(i), esperadas[i]) << i;
        EXPECT_EQ(movidas.celda(i, 1), esperadas[i][1]) << i;
        copia.fila(i, fila);
        EXPECT_EQ(fila.lista(), esperadas[i]) << i;
    }
    EXPECT_EQ(movidas.fila(3000), QStringList{QStringLiteral("otra")});
    EXPECT_EQ(copia.medida(1).entero, movidas.medida(1).entero);
    EXPECT_EQ(copia.medida(1).entero, medir_celda(larga).entero);
}

} // namespace

// A screen's drop-down list runs its handler when the user chooses an item (from
// the list, with the arrow keys, or Enter on a typed item) and never when the
// focus leaves it, which also leaves its current item and text as they were.
#include "core/controles.h"
#include "core/pantalla.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

const QStringList MESES = {"Todos", "Enero", "Febrero", "Marzo", "Diciembre"};

class PantallaConLista : public Pantalla {
public:
    QComboBox* lista = nullptr;
    QLineEdit* caja = nullptr;
    QVector<int> elegidos;

    explicit PantallaConLista(bool editable)
    {
        resize(400, 200);
        lista = crear_control<Desplegable>(this, QStringLiteral("Combo_Mes"), 150, 150, 2400, 315);
        lista->setEditable(editable); // as screens make it: no insert policy of their own
        lista->addItems(MESES);
        caja = crear_control<CajaTexto>(this, QStringLiteral("Text_Otro"), 150, 900, 2400, 315);
        al_escoger(lista, this, [this](int i) { elegidos << i; });
    }
};

TEST(ListaDesplegable, ChoosingAnItemRunsTheHandlerOnce)
{
    struct Caso {
        const char* nombre;
        bool editable;
        std::function<void(QComboBox*)> escoger_con;
        int elegido;
    };
    const auto abrir_y_pulsar = [](Qt::Key confirmar) {
        return [confirmar](QComboBox* l) {
            ASSERT_TRUE(tecla(l, Qt::Key_Down, Qt::AltModifier)); // opens its list
            ASSERT_TRUE(l->view()->isVisible());
            QTest::keyClick(l->view(), Qt::Key_Down);
            QTest::keyClick(l->view(), confirmar);
        };
    };
    const Caso casos[] = {
        {"click on an item of the list", true, [](QComboBox* l) { ASSERT_TRUE(escoger(l, "Marzo")); }, 3},
        {"click, list without edit box", false, [](QComboBox* l) { ASSERT_TRUE(escoger(l, "Marzo")); }, 3},
        {"arrow key on the closed box", true, [](QComboBox* l) { ASSERT_TRUE(tecla(l, Qt::Key_Down)); }, 2},
        {"arrow key, list without edit box", false, [](QComboBox* l) { ASSERT_TRUE(tecla(l, Qt::Key_Up)); }, 0},
        {"keys in the open list, Enter", true, abrir_y_pulsar(Qt::Key_Return), 2},
        {"keys in the open list, keypad Enter", false, abrir_y_pulsar(Qt::Key_Enter), 2},
        {"an item typed, then Enter", true,
         [](QComboBox* l) {
             ASSERT_TRUE(pulsar(l));
             l->lineEdit()->selectAll();
             ASSERT_TRUE(escribir(l, "diciembre"));
             ASSERT_TRUE(tecla(l, Qt::Key_Return));
         },
         4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PantallaConLista p(c.editable);
        ASSERT_TRUE(activar_ventana(&p));
        p.lista->setCurrentIndex(1);
        c.escoger_con(p.lista);
        EXPECT_EQ(p.elegidos, QVector<int>{c.elegido});
        EXPECT_EQ(p.lista->currentIndex(), c.elegido);
        EXPECT_EQ(p.lista->currentText(), MESES[c.elegido]);
    }
}

// Enter on a text that names no item adds nothing to the list and chooses nothing:
// the box keeps its item, and the typed text is never offered afterwards.
TEST(ListaDesplegable, EnterOnATextOfNoItemAddsNothingAndChoosesNothing)
{
    for (const int actual : {-1, 1}) {
        SCOPED_TRACE(actual < 0 ? "no item chosen" : "another item chosen");
        PantallaConLista p(true);
        ASSERT_TRUE(activar_ventana(&p));
        p.lista->setCurrentIndex(actual);
        ASSERT_TRUE(pulsar(p.lista));
        p.lista->lineEdit()->selectAll();
        ASSERT_TRUE(escribir(p.lista, "Calle Inexistente 99"));
        ASSERT_TRUE(tecla(p.lista, Qt::Key_Return));
        ASSERT_TRUE(tecla(p.lista, Qt::Key_Enter));
        EXPECT_EQ(p.lista->count(), MESES.size());
        EXPECT_EQ(p.lista->findText(QStringLiteral("Calle Inexistente 99")), -1);
        EXPECT_TRUE(p.elegidos.isEmpty());
        EXPECT_EQ(p.lista->currentIndex(), actual);
    }
}

// A screen fills its month box with the month as typed text over another item (or
// none): the focus leaving the box, however it leaves, is no choice of that month.
TEST(ListaDesplegable, LeavingTheBoxChoosesNothingAndKeepsItsItemAndText)
{
    struct Caso {
        const char* nombre;
        std::function<void(PantallaConLista&, QWidget& otra_ventana)> salir;
    };
    const Caso casos[] = {
        {"Tab", [](PantallaConLista& p, QWidget&) { QTest::keyClick(p.lista, Qt::Key_Tab); }},
        {"a click on another box", [](PantallaConLista& p, QWidget&) { ASSERT_TRUE(pulsar(p.caja)); }},
        {"its own list opened and closed, then a click elsewhere",
         [](PantallaConLista& p, QWidget&) {
             QTest::keyClick(p.lista, Qt::Key_Down, Qt::AltModifier);
             ASSERT_TRUE(p.lista->view()->isVisible());
             QTest::keyClick(p.lista->view(), Qt::Key_Escape);
             ASSERT_TRUE(pulsar(p.caja));
         }},
        {"another window made active", [](PantallaConLista&, QWidget& otra) { ASSERT_TRUE(activar_ventana(&otra)); }},
    };
    for (const Caso& c : casos)
        for (const int actual : {-1, 0}) {
            SCOPED_TRACE(std::string(c.nombre) + (actual < 0 ? ", no item chosen" : ", another item chosen"));
            PantallaConLista p(true);
            QWidget otra;
            ASSERT_TRUE(activar_ventana(&p));
            p.lista->setCurrentIndex(actual);
            p.lista->setEditText(QStringLiteral("Diciembre"));
            ASSERT_TRUE(pulsar(p.lista)); // into the box
            ASSERT_TRUE(p.lista->hasFocus());
            c.salir(p, otra);
            EXPECT_FALSE(p.lista->hasFocus());
            EXPECT_TRUE(p.elegidos.isEmpty());
            EXPECT_EQ(p.lista->currentIndex(), actual);
            EXPECT_EQ(p.lista->currentText(), QStringLiteral("Diciembre"));
        }
}

// A narrow box of long addresses: its open list shows each one whole, the house
// number at its end included, whether the box is editable (Qt's plain list, cut to
// the box's width) or not, and with more items than the list shows at once.
TEST(ListaDesplegable, TheOpenListShowsItsLongestItemWhole)
{
    struct Casa {
        qint64 id;
        QString direccion;
    };
    QVector<Casa> casas = {{1, QStringLiteral("Plaza Mayor")},
                           {2, QStringLiteral("Urbanización Los Almendros, Avenida de los Descubrimientos, 128")}};
    for (const int mas : {0, 20}) {
        for (int i = 0; i < mas; ++i) casas.push_back({100 + i, QStringLiteral("Calle %1").arg(i)});
        for (const bool editable : {true, false}) {
            SCOPED_TRACE(std::string(editable ? "editable box" : "box without edit box") + (mas ? ", scrolled" : ""));
            PantallaConLista p(editable);
            p.lista->setGeometry(p.lista->x(), p.lista->y(), 90, p.lista->height());
            llenar_lista(p.lista, casas, &Casa::direccion, &Casa::id);
            ASSERT_TRUE(activar_ventana(&p));
            ASSERT_TRUE(tecla(p.lista, Qt::Key_Down, Qt::AltModifier)); // opens its list
            QAbstractItemView* v = p.lista->view();
            ASSERT_TRUE(v->isVisible());

            const QString larga = casas[1].direccion;
            const int texto = QFontMetrics(v->font()).horizontalAdvance(larga);
            const int margenes = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            EXPECT_GE(v->viewport()->width(), texto + margenes);
            EXPECT_GE(v->visualRect(v->model()->index(1, 0)).width(), texto + margenes);
            EXPECT_EQ(v->textElideMode(), Qt::ElideNone);
            QTest::keyClick(v, Qt::Key_Escape);
        }
    }
}

} // namespace

// A box filled at once holds what adding the items one by one gives: the same texts
// and ids in the same order, the same current item, and the user's choice of an item
// gives its index; an earlier filling is gone.
TEST(ListaDesplegable, FillingAtOnceMatchesAddingOneByOne)
{
    struct Casa {
        qint64 id;
        QString direccion;
    };
    const QVector<Casa> casas = {{7, QStringLiteral("Avda. del Mar, 3")},
                                 {2, QStringLiteral("Calle Núñez, 1º")},
                                 {9, QStringLiteral("Plaza Mayor")}};
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable box" : "box without edit box");
        PantallaConLista p(editable);
        QComboBox* una_a_una = crear_control<Desplegable>(&p, QStringLiteral("Combo_Otro"), 150, 600, 2400, 315);
        una_a_una->setEditable(editable);
        for (const Casa& c : casas) una_a_una->addItem(c.direccion, c.id);

        llenar_lista(p.lista, casas, &Casa::direccion, &Casa::id);
        ASSERT_EQ(p.lista->count(), casas.size());
        for (int i = 0; i < casas.size(); ++i) {
            EXPECT_EQ(p.lista->itemText(i), una_a_una->itemText(i));
            EXPECT_EQ(p.lista->itemData(i), una_a_una->itemData(i));
        }
        EXPECT_EQ(p.lista->findData(qint64{2}), 1);
        EXPECT_EQ(p.lista->currentIndex(), una_a_una->currentIndex());
        EXPECT_EQ(p.lista->currentText(), una_a_una->currentText());

        ASSERT_TRUE(activar_ventana(&p));
        ASSERT_TRUE(escoger(p.lista, "Plaza Mayor"));
        EXPECT_EQ(p.elegidos, QVector<int>{2});
        EXPECT_EQ(p.lista->currentData().toLongLong(), 9);

        llenar_lista(p.lista, QVector<Casa>{{4, QStringLiteral("Calle Real")}}, &Casa::direccion, &Casa::id);
        EXPECT_EQ(p.lista->count(), 1);
        EXPECT_EQ(p.lista->itemData(0).toLongLong(), 4);
    }
}

namespace {

// An entry is known by its item, never by the box's text: an editable box shows a stored
// separator as a blank, so its text is not the entry's. Each kind of list, chosen as the
// user chooses or set by its screen, gives the entry's data; a text typed names the entry
// it shows, in any case, the entry spelt as typed first; a text of no entry names none.
TEST(ListaDesplegable, UnaEntradaSeConocePorSuElementoNoPorElTextoQueMuestra)
{
    const QString guardada = QStringLiteral("Calle") + QChar(0x2028) + QStringLiteral("Mayor");
    struct Caso {
        const char* nombre;
        bool editable;
        std::function<void(QComboBox*)> elegir;
        QVariant dato; // invalid: no entry
    };
    const auto flechas = [](QComboBox* l) {
        ASSERT_TRUE(tecla(l, Qt::Key_Down));
        ASSERT_TRUE(tecla(l, Qt::Key_Down));
    };
    const auto teclear = [](const QString& t) {
        return [t](QComboBox* l) {
            l->lineEdit()->selectAll();
            ASSERT_TRUE(escribir(l, t));
        };
    };
    const Caso casos[] = {
        {"chosen from the list, editable", true, [](QComboBox* l) { ASSERT_TRUE(escoger(l, 1)); }, 7},
        {"chosen from the list, no edit box", false, [](QComboBox* l) { ASSERT_TRUE(escoger(l, 1)); }, 7},
        {"arrow keys, editable", true, flechas, 7},
        {"arrow keys, no edit box", false, flechas, 7},
        {"set by the screen", true, [](QComboBox* l) { l->setCurrentIndex(1); }, 7},
        {"a screen's preset text", true, [&](QComboBox* l) { poner_texto_lista(l, guardada); }, 7},
        {"typed as shown", true, teclear(QStringLiteral("Calle Mayor")), 7},
        {"typed in other case", true, teclear(QStringLiteral("calle mayor")), 7},
        {"typed as another entry in other case is spelt", true, teclear(QStringLiteral("CALLE MAYOR")), 9},
        {"typed, no entry", true, teclear(QStringLiteral("Calle Menor")), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pantalla pantalla;
        pantalla.resize(400, 200);
        QComboBox* lista = crear_control<Desplegable>(&pantalla, QStringLiteral("Combo_Casa"), 150, 150, 2400, 315);
        lista->setEditable(c.editable);
        llenar_lista(lista,
                     std::vector<std::pair<QString, int>>{
                         {QStringLiteral("Avenida Sol"), 3}, {guardada, 7}, {QStringLiteral("CALLE MAYOR"), 9}},
                     &std::pair<QString, int>::first, &std::pair<QString, int>::second);
        lista->setCurrentIndex(-1);
        pantalla.show();
        lista->setFocus();
        c.elegir(lista);
        const int i = elemento_mostrado(lista);
        EXPECT_EQ(i >= 0 ? lista->itemData(i) : QVariant(), c.dato);
        // What a card writes back from the list is the entry as stored.
        if (c.dato.isValid() && !QLatin1String(c.nombre).startsWith(QLatin1String("typed"))) {
            EXPECT_EQ(texto_guardado(lista), guardada);
        }
    }
}

} // namespace

namespace {

// Enter on the typed text an entry is shown as chooses it, whatever separator its stored
// text holds, in any case, as a choice from the list does: the handler runs once and
// the entry becomes current, the box keeping the entry as stored.
TEST(ListaDesplegable, EnterOnTheShownTextOfAStoredEntryChoosesIt)
{
    for (const auto& [nombre, separador] : separadores_guardados()) {
        for (const char* tecleado : {"Calle Mayor", "calle mayor"}) {
            SCOPED_TRACE(std::string(nombre) + ", typed " + tecleado);
            const QString guardada = QStringLiteral("Calle") + separador + QStringLiteral("Mayor");
            PantallaConLista p(true);
            llenar_lista(p.lista,
                         std::vector<std::pair<QString, int>>{{QStringLiteral("Avenida Sol"), 3}, {guardada, 7}},
                         &std::pair<QString, int>::first, &std::pair<QString, int>::second);
            ASSERT_TRUE(activar_ventana(&p));
            p.lista->setCurrentIndex(0);
            ASSERT_TRUE(pulsar(p.lista));
            p.lista->lineEdit()->selectAll();
            ASSERT_TRUE(escribir(p.lista, tecleado));
            ASSERT_TRUE(tecla(p.lista, Qt::Key_Return));
            EXPECT_EQ(p.elegidos, QVector<int>{1});
            EXPECT_EQ(p.lista->currentIndex(), 1);
            EXPECT_EQ(p.lista->currentText(), QStringLiteral("Calle Mayor"));
            EXPECT_EQ(texto_guardado(p.lista), guardada);
            EXPECT_FALSE(p.lista->hasFocus()); // Enter moves on, as on every box
        }
    }
}

} // namespace

namespace {

// What the screen holds for a box is its last choice or its own setting until the user
// types there; a typed text stands for it only while it shows the current item.
TEST(ListaDesplegable, MuestraLoEscogidoHastaQueElUsuarioTecleaOtraEntrada)
{
    struct Caso {
        const char* nombre;
        std::function<void(PantallaConLista&)> pasos;
        bool escogido;
    };
    const auto teclear = [](PantallaConLista& p, const char* texto) {
        ASSERT_TRUE(pulsar(p.lista));
        p.lista->lineEdit()->selectAll();
        ASSERT_TRUE(escribir(p.lista, texto));
    };
    const Caso casos[] = {
        {"chosen from the list", [](PantallaConLista&) {}, true},
        {"another entry typed, then Tab",
         [&](PantallaConLista& p) {
             teclear(p, "Marzo");
             QTest::keyClick(p.lista, Qt::Key_Tab);
         },
         false},
        {"another entry typed, then a click elsewhere",
         [&](PantallaConLista& p) {
             teclear(p, "Marzo");
             ASSERT_TRUE(pulsar(p.caja));
         },
         false},
        {"a text of no entry typed", [&](PantallaConLista& p) { teclear(p, "Calle Ninguna"); }, false},
        {"another entry typed, then Enter",
         [&](PantallaConLista& p) {
             teclear(p, "Marzo");
             ASSERT_TRUE(tecla(p.lista, Qt::Key_Return));
         },
         true},
        {"its own entry typed in other case", [&](PantallaConLista& p) { teclear(p, "febrero"); }, true},
        {"another entry set by the screen", [](PantallaConLista& p) { p.lista->setEditText("Marzo"); }, true},
        {"typed, then set by the screen from elsewhere (a picker)",
         [&](PantallaConLista& p) {
             teclear(p, "Calle Ninguna");
             ASSERT_TRUE(pulsar(p.caja));
             p.lista->setEditText("Diciembre");
         },
         true},
        {"typed, then the list filled again",
         [&](PantallaConLista& p) {
             teclear(p, "Calle Ninguna");
             ASSERT_TRUE(pulsar(p.caja));
             p.lista->clear();
             p.lista->addItems(MESES);
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PantallaConLista p(true);
        ASSERT_TRUE(activar_ventana(&p));
        ASSERT_TRUE(escoger(p.lista, "Febrero"));
        c.pasos(p);
        EXPECT_EQ(muestra_lo_escogido(p.lista), c.escogido);
    }
}

} // namespace

// The windows' thread never touches the disk: with the check on (VELMORA_VIGILAR_DISCO),
// every registered screen is opened on a database with rows in every table, its pickers
// filled and its "Guardar" pressed, and any access of the disk made on the windows' thread
// fails the test. A screen registered later is checked as well.
#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "core/registro_paradas.h"
#include "data/base_datos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_reservas.h"
#include "main_window/principal.h"
#include "owner_accounts/cuentas_servicios.h"
#include "properties/casas_servicios.h"
#include "settings/ficha_configurar_red.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <utility>

#include <iostream>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The screens that still touch the disk on the windows' thread when opened, filled or
// saved, each with what it touches: none now. A screen that must touch it is listed here
// with what it touches, and taken off once it no longer does.
const QMap<QString, QString>& pendientes()
{
    static const QMap<QString, QString> lista;
    return lista;
}

// A row in every table of the database that has none: a value of each column's kind, ids 1 (so that
// the rows of one table name those of the others), yes/no columns "no".
void una_fila_en_cada_tabla()
{
    const Consulta tablas = conexion().consulta(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name"));
    Transaccion t(conexion());
    for (int i = 0; i < tablas.total(); ++i) {
        const QString tabla = tablas.valor(i, 0).toString();
        if (contar_filas(QStringLiteral("select * from \"%1\"").arg(tabla)) > 0) continue;
        const Consulta columnas = conexion().consulta(QStringLiteral("select name, type, pk from pragma_table_info(?)"),
                                                      {tabla});
        QStringList nombres, marcas;
        QVariantList valores;
        for (int c = 0; c < columnas.total(); ++c) {
            const QString nombre = columnas.valor(c, 0).toString();
            const QString tipo = columnas.valor(c, 1).toString().toUpper();
            QVariant v;
            if (columnas.valor(c, 2).toInt() != 0) v = 1;
            else if (tipo.contains(QLatin1String("BOOL"))) v = 0; // a yes/no column holds -1 or 0
            else if (tipo.contains(QLatin1String("INT"))) v = 1;
            else if (tipo.contains(QLatin1String("REAL")) || tipo.contains(QLatin1String("DOUB"))
                     || tipo.contains(QLatin1String("NUM")))
                v = 100.5;
            else if (tipo.contains(QLatin1String("DATE"))) v = QStringLiteral("2026-03-02");
            else v = QStringLiteral("Prueba");
            nombres << u'"' + nombre + u'"';
            marcas << QStringLiteral("?");
            valores << v;
        }
        conexion().ejecutar(
            QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(tabla, nombres.join(u','), marcas.join(u',')),
            valores);
    }
    t.confirmar();
}

// Every date of the database today: the lists of the day (the agenda's, the notices') show their rows.
void fechas_de_hoy()
{
    const Consulta columnas = conexion().consulta(
        QStringLiteral("select m.name, c.name from sqlite_master m, pragma_table_info(m.name) c "
                       "where m.type = 'table' and m.name not like 'sqlite%' and upper(c.type) like '%DATE%'"));
    Transaccion t(conexion());
    for (int i = 0; i < columnas.total(); ++i)
        conexion().ejecutar(QStringLiteral("update \"%1\" set \"%2\" = ?")
                                .arg(columnas.valor(i, 0).toString(), columnas.valor(i, 1).toString()),
                            {QDate::currentDate().toString(Qt::ISODate)});
    t.confirmar();
}

class DiscoVentanas : public EntornoPrueba {
protected:
    void TearDown() override
    {
        dejar_de_vigilar_disco();
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

// What the user does with a screen open: every picker filled (its list opened and
// closed) and every "Guardar" pressed.
void usar_pantalla(QDialog& pantalla)
{
    for (const QPointer<QComboBox> caja : pantalla.findChildren<QComboBox*>()) {
        if (!caja || !caja->isVisible() || !caja->isEnabled()) continue;
        caja->showPopup();
        if (caja) caja->hidePopup();
    }
    QList<QPointer<QAbstractButton>> guardar;
    for (QAbstractButton* b : pantalla.findChildren<QAbstractButton*>())
        if (b->text().remove(u'&').trimmed() == QLatin1String("Guardar")) guardar << b;
    for (const QPointer<QAbstractButton>& b : guardar)
        if (b && b->isVisible() && b->isEnabled()) b->click();
}

TEST_F(DiscoVentanas, NingunaPantallaTocaElDiscoEnElHiloDeLasVentanas)
{
    una_fila_en_cada_tabla();
    for (const char* tabla : {"casas", "clientes", "alquilados", "recibos_clientes"})
        ASSERT_GT(contar_filas(QStringLiteral("select * from %1").arg(QLatin1String(tabla))), 0) << tabla;

    QMap<QString, QStringList> lineas;
    QString abierta;
    vigilar_disco([&](const QString& l) { lineas[abierta] << l; });
    int abiertas = 0;
    for (const QString& nombre : pantallas_registradas()) {
        abierta = nombre;
        modal.pasos.clear();
        modal.pasos.push_back([&abiertas](QDialog& pantalla) {
            ++abiertas;
            usar_pantalla(pantalla);
            return int(QDialog::Rejected);
        });
        abrir_pantalla(nombre, nullptr);
        cerrar_pantallas_abiertas();
        abierta.clear();
    }
    dejar_de_vigilar_disco();
    modal.pasos.clear();
    EXPECT_GT(abiertas, 40); // every screen opened

    QStringList informe;
    for (const QString& nombre : pantallas_registradas()) {
        const QStringList& suyas = lineas.value(nombre);
        if (!suyas.isEmpty() && !pendientes().contains(nombre))
            ADD_FAILURE() << nombre.toStdString() << " touches the disk on the windows' thread:\n"
                          << suyas.join(u'\n').toStdString();
        // Told, not failed: a screen whose load ran before (one left alive by an earlier
        // test) may touch nothing on this opening.
        if (suyas.isEmpty() && pendientes().contains(nombre))
            std::cerr << nombre.toStdString() << " touched no disk this time: take it off the list once moved\n";
        if (!suyas.isEmpty()) informe << nombre + QStringLiteral(": ") + suyas.first();
    }
    for (auto it = pendientes().cbegin(); it != pendientes().cend(); ++it)
        EXPECT_TRUE(pantalla_registrada(it.key())) << it.key().toStdString() << " is no screen";
    // Accesses outside any screen (between them) are none of the list's.
    EXPECT_TRUE(lineas.value(QString()).isEmpty()) << lineas.value(QString()).join(u'\n').toStdString();
    std::printf("%s\n", informe.join(u'\n').toUtf8().constData());
}

// The first column of a list's first row the user sees (a list's ids are in columns of no
// width); -1 when none shows.
int primera_columna_vista(const QAbstractItemView* lista)
{
    const QAbstractItemModel* m = lista->model();
    for (int c = 0; m && m->rowCount() > 0 && c < m->columnCount(); ++c)
        if (!lista->visualRect(m->index(0, c)).isEmpty()) return c;
    return -1;
}

// The first row of every list of a screen (a calendar's days too) clicked and then
// double-clicked, as the user does: `vigilar` watches each press.
void pulsar_las_listas(QWidget& pantalla,
                       const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    QList<QPointer<QAbstractItemView>> listas;
    for (QAbstractItemView* l : pantalla.findChildren<QAbstractItemView*>()) listas << l;
    for (const QPointer<QAbstractItemView>& l : listas) {
        if (!l || qobject_cast<QHeaderView*>(l) || !l->isVisible() || !l->isEnabled() || !pantalla.isVisible())
            continue;
        const int columna = primera_columna_vista(l);
        if (columna < 0) continue;
        vigilar(l->objectName(), [&] {
            pulsar_celda(l, 0, columna);
            if (l && l->isVisible()) doble_pulsar_celda(l, 0, columna);
        });
    }
}

// Each entry of the menu `abrir` opens (none: nothing), chosen in turn, the menu opened
// anew for each.
void elegir_en_el_menu(const QString& control, const std::function<QMenu*()>& abrir,
                       const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    QMenu* menu = abrir();
    if (!menu) return;
    const qsizetype entradas = menu->actions().size();
    menu->close();
    for (qsizetype i = 0; i < entradas; ++i) {
        QMenu* abierto = abrir();
        if (!abierto) break;
        QAction* entrada = abierto->actions().value(i);
        if (!entrada || entrada->isSeparator() || !entrada->isEnabled() || !entrada->isVisible()) {
            abierto->close();
            continue;
        }
        vigilar(control + QStringLiteral(", menu \"") + entrada->text() + u'"', [&] {
            QTest::mouseClick(abierto, Qt::LeftButton, Qt::NoModifier, abierto->actionGeometry(entrada).center());
        });
        if (QMenu* sigue = qobject_cast<QMenu*>(QApplication::activePopupWidget())) sigue->close();
    }
}

// Each entry of the menus a right click opens on a screen's controls, and on its lists'
// first rows.
void elegir_en_los_menus(QWidget& pantalla,
                         const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    QList<QPointer<QWidget>> controles;
    for (QWidget* w : pantalla.findChildren<QWidget*>()) controles << w;
    for (const QPointer<QWidget>& w : controles) {
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        const auto abierto = [&]() -> QMenu* {
            return w && pantalla.isVisible() ? qobject_cast<QMenu*>(QApplication::activePopupWidget()) : nullptr;
        };
        if (w->contextMenuPolicy() == Qt::CustomContextMenu || w->contextMenuPolicy() == Qt::ActionsContextMenu)
            elegir_en_el_menu(
                w->objectName(),
                [&]() -> QMenu* {
                    if (!w || !w->isVisible() || !pantalla.isVisible()) return nullptr;
                    const QPoint punto = w->rect().center();
                    QContextMenuEvent e(QContextMenuEvent::Mouse, punto, w->mapToGlobal(punto));
                    QApplication::sendEvent(w, &e);
                    return abierto();
                },
                vigilar);
        auto* lista = qobject_cast<QAbstractItemView*>(w.data());
        if (!lista || qobject_cast<QHeaderView*>(lista) || primera_columna_vista(lista) < 0) continue;
        elegir_en_el_menu(
            lista->objectName() + QStringLiteral(", its first row"),
            [&]() -> QMenu* {
                if (!w || !w->isVisible() || !pantalla.isVisible()) return nullptr;
                const int columna = primera_columna_vista(lista);
                if (columna < 0) return nullptr;
                const QPoint punto = lista->visualRect(lista->model()->index(0, columna)).center();
                // Let go, whatever the press opened (the menu, which takes the release,
                // does nothing with it): a button left down would be held for every
                // later press of the program.
                QTest::mousePress(lista->viewport(), Qt::RightButton, Qt::NoModifier, punto);
                QTest::mouseRelease(lista->viewport(), Qt::RightButton, Qt::NoModifier, punto);
                return abierto();
            },
            vigilar);
    }
}

// In each list box of a screen, its first entry with a text chosen (a month, a year, a
// property, a field to search by).
void escoger_en_las_cajas(QWidget& pantalla,
                          const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    QList<QPointer<QComboBox>> cajas;
    for (QComboBox* c : pantalla.findChildren<QComboBox*>()) cajas << c;
    for (const QPointer<QComboBox>& c : cajas) {
        if (!c || !c->isVisible() || !c->isEnabled() || !pantalla.isVisible()) continue;
        int i = 0;
        while (i < c->count() && c->itemText(i).trimmed().isEmpty()) ++i;
        if (i >= c->count()) continue;
        vigilar(c->objectName() + QStringLiteral(" \"") + c->itemText(i) + u'"', [&] { escoger(c.data(), i); });
    }
}

// In each text box of a screen, a text typed and Enter pressed (a search runs on Enter)
// and the focus moved on (a box checks its value when left).
void escribir_en_las_cajas(QWidget& pantalla,
                           const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    QList<QPointer<QLineEdit>> cajas;
    for (QLineEdit* c : pantalla.findChildren<QLineEdit*>()) cajas << c;
    for (const QPointer<QLineEdit>& c : cajas) {
        if (!c || !c->isVisible() || !c->isEnabled() || c->isReadOnly() || !pantalla.isVisible()) continue;
        vigilar(c->objectName() + QStringLiteral(", typed in"), [&] {
            escribir(c.data(), QStringLiteral("1"));
            if (c && c->isVisible()) tecla(c.data(), Qt::Key_Return);
            if (c && c->isVisible()) tecla(c.data(), Qt::Key_Tab);
        });
    }
}

// Each button of a screen but Qt's own (a calendar's month menu waits for a choice) and
// those that close it, pressed; how many.
int pulsar_los_botones(QWidget& pantalla,
                       const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    int pulsados = 0;
    QList<QPointer<QAbstractButton>> suyos;
    for (QAbstractButton* b : pantalla.findChildren<QAbstractButton*>()) suyos << b;
    for (const QPointer<QAbstractButton>& b : suyos) {
        if (!b || !b->isVisible() || !b->isEnabled() || !pantalla.isVisible()) continue;
        const QString texto = b->text().remove(u'&').trimmed();
        if (b->objectName().startsWith(QLatin1String("qt_")) || texto == QLatin1String("Cerrar")
            || texto == QLatin1String("Salir"))
            continue;
        ++pulsados;
        vigilar(b->objectName() + QStringLiteral(" \"") + texto + u'"', [&] { pulsar(b.data()); });
    }
    return pulsados;
}

// Each entry of a screen's menu bar but "Cerrar" clicked, and each entry of the menus its
// entries open chosen (the main window's, which open the screens, are the screens' test).
void pulsar_la_barra_de_menus(QWidget& pantalla,
                              const std::function<void(const QString&, const std::function<void()>&)>& vigilar)
{
    for (const QPointer<QMenuBar> barra : pantalla.findChildren<QMenuBar*>()) {
        const qsizetype entradas = barra ? barra->actions().size() : 0;
        for (qsizetype i = 0; i < entradas; ++i) {
            if (!barra || !barra->isVisible() || !pantalla.isVisible()) break;
            QAction* entrada = barra->actions().value(i);
            if (!entrada || entrada->isSeparator() || !entrada->isEnabled() || !entrada->isVisible()
                || entrada->text().remove(u'&').trimmed() == QLatin1String("Cerrar"))
                continue;
            const QString nombre = QStringLiteral("menu \"") + entrada->text() + u'"';
            if (entrada->menu()) {
                elegir_en_el_menu(
                    nombre,
                    [&]() -> QMenu* {
                        if (!barra || !barra->isVisible() || !pantalla.isVisible()) return nullptr;
                        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier,
                                          barra->actionGeometry(barra->actions().value(i)).center());
                        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    },
                    vigilar);
                continue;
            }
            vigilar(nombre, [&] {
                QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(entrada).center());
            });
        }
    }
}

// What the user presses on every screen, with what it opens loaded and closed and every
// question answered yes: the first row of each list clicked and double-clicked; the first
// entry of each list box chosen; a text typed in each box with Enter; each button but
// those that close the screen (a search fills a list, a row chosen shows a card's
// buttons); the lists' first rows again; each entry of the menus a right click opens and
// of the screen's menu bar. No press touches the disk on the windows' thread. The tables
// are given a row again before each screen (a press on the last may have deleted it),
// every date today's.
TEST_F(DiscoVentanas, LoQueSePulsaEnCadaPantallaNoTocaElDisco)
{
    QMap<QString, QStringList> lineas;
    int filas = 0, botones = 0;
    for (const QString& nombre : pantallas_registradas()) {
        una_fila_en_cada_tabla();
        fechas_de_hoy();
        conexion().ejecutar(QStringLiteral("update casas set estado = 'Activa'"));
        const auto vigilar = [&](const QString& control, const std::function<void()>& pulsar_lo) {
            vigilar_disco([&](const QString& l) { lineas[nombre + QStringLiteral(", ") + control] << l; });
            pulsar_lo();
            dejar_de_vigilar_disco();
        };
        modal.pasos.clear();
        modal.pasos.push_back([&](QDialog& pantalla) {
            pulsar_las_listas(pantalla, [&](const QString& c, const std::function<void()>& f) {
                ++filas;
                vigilar(c, f);
            });
            escoger_en_las_cajas(pantalla, vigilar);
            escribir_en_las_cajas(pantalla, vigilar);
            botones += pulsar_los_botones(pantalla, vigilar);
            pulsar_las_listas(pantalla, vigilar);
            elegir_en_los_menus(pantalla, vigilar);
            pulsar_la_barra_de_menus(pantalla, vigilar);
            return int(QDialog::Rejected);
        });
        abrir_pantalla(nombre, nullptr);
        cerrar_pantallas_abiertas();
    }
    modal.pasos.clear();
    mensajes.vistos.clear();
    // The lists and the buttons were there to press.
    EXPECT_GT(filas, 30);
    EXPECT_GT(botones, 150);
    for (auto it = lineas.cbegin(); it != lineas.cend(); ++it)
        ADD_FAILURE() << it.key().toStdString() << " touches the disk on the windows' thread:\n"
                      << it.value().join(u'\n').toStdString();
}

// The same on the main window's panel of the day: its rows, its row menu's entries and
// its buttons.
TEST_F(DiscoVentanas, LoQueSePulsaEnElPanelDelDiaNoTocaElDisco)
{
    una_fila_en_cada_tabla();
    fechas_de_hoy();
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    ASSERT_GT(p.grid_disponibilidad->filas(), 0);
    QStringList lineas;
    int pulsados = 0;
    const auto vigilar = [&](const QString& control, const std::function<void()>& pulsar_lo) {
        ++pulsados;
        vigilar_disco([&](const QString& l) { lineas << control + QStringLiteral(": ") + l; });
        pulsar_lo();
        dejar_de_vigilar_disco();
    };
    pulsar_las_listas(p, vigilar);
    elegir_en_los_menus(p, vigilar);
    pulsar_los_botones(p, vigilar);
    cerrar_pantallas_abiertas();
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton) << "a press was left without its release";
    EXPECT_GT(pulsados, 5);
    EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();
}

// A button whose caption begins with "Guardar" is a save.
bool es_guardar(const QAbstractButton* b)
{
    return b->text().remove(u'&').trimmed().startsWith(QLatin1String("Guardar"));
}

// A control on a tab page that is not shown: its tab is shown, as the user would choose it.
void mostrar_pestana(QWidget* w)
{
    for (QWidget* hijo = w; hijo && hijo->parentWidget(); hijo = hijo->parentWidget())
        if (auto* pestanas = qobject_cast<QTabWidget*>(hijo->parentWidget()->parentWidget());
            pestanas && pestanas->indexOf(hijo) >= 0 && pestanas->currentWidget() != hijo)
            pestanas->setCurrentIndex(pestanas->indexOf(hijo));
}

// What the user does before a save, as the save declares it: each box typed in, each
// list's entry chosen, each button pressed.
void llenar(QDialog& pantalla, const GuardadoPantalla& g)
{
    for (const auto& [nombre, texto] : g.pasos) {
        QWidget* w = pantalla.findChild<QWidget*>(nombre);
        if (w) mostrar_pestana(w);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            int i = c->findText(texto);
            for (int k = 0; texto.isEmpty() && i < 0 && k < c->count(); ++k)
                if (!c->itemText(k).trimmed().isEmpty()) i = k;
            if (i >= 0) EXPECT_TRUE(escoger(c, i)) << nombre.toStdString();
            else if (c->isEditable() && !texto.isEmpty()) c->setEditText(texto);
            else ADD_FAILURE() << "no entry " << texto.toStdString() << " in " << nombre.toStdString();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(texto);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setPlainText(texto);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            t->setPlainText(texto);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_TRUE(pulsar(b)) << nombre.toStdString();
        } else {
            ADD_FAILURE() << "no control " << nombre.toStdString();
        }
    }
}

// Every save a screen declares (core/registro_pantallas.h), on a database with rows in
// every table: the card filled as declared and its button pressed with the check on. The
// save is told as done (no error, no refusal) and the windows' thread touched no disk from
// the filling to the message. A save button a screen shows without declaring it fails the
// test, so that a card added later is checked without a new test.
TEST_F(DiscoVentanas, CadaGuardadoDeclaradoGuardaSinTocarElDisco)
{
    una_fila_en_cada_tabla();
    conexion().ejecutar(QStringLiteral("update casas set estado = 'Activa'")); // listed by the cards' pickers
    // The network's save ends the program once told: here it only counts.
    int terminado = 0;
    const auto terminar = std::exchange(Ficha_Configurar_Red::terminar_programa(), [&terminado] { ++terminado; });
    int pulsados = 0;
    for (const QString& nombre : pantallas_registradas()) {
        SCOPED_TRACE(nombre.toStdString());
        const QList<GuardadoPantalla> suyos = guardados_pantalla(nombre);
        int pulsados_suyos = 0;
        QSet<QString> declarados;
        for (const GuardadoPantalla& g : suyos) declarados << g.boton;
        // One opening per save (a save may change or close its card); one to look at a screen without any.
        for (qsizetype i = 0; i < std::max<qsizetype>(suyos.size(), 1); ++i) {
            const GuardadoPantalla* g = i < suyos.size() ? &suyos[i] : nullptr;
            SCOPED_TRACE(g ? g->boton.toStdString() : std::string("(none)"));
            QStringList lineas;
            bool pulsado = false;
            mensajes.vistos.clear();
            mensajes.respuestas.clear();
            modal.pasos.clear();
            modal.pasos.push_back([&](QDialog& pantalla) {
                if (g) mensajes.respuestas.assign(g->respuestas.cbegin(), g->respuestas.cend());
                if (i == 0)
                    for (QAbstractButton* b : pantalla.findChildren<QAbstractButton*>())
                        if (es_guardar(b) && !declarados.contains(b->objectName()))
                            ADD_FAILURE() << nombre.toStdString() << " declares no save for its button "
                                          << b->objectName().toStdString();
                if (!g) return int(QDialog::Rejected);
                vigilar_disco([&](const QString& l) { lineas << l; });
                llenar(pantalla, *g);
                auto* boton = pantalla.findChild<QAbstractButton*>(g->boton);
                if (boton) mostrar_pestana(boton);
                if (!boton) ADD_FAILURE() << "no button " << g->boton.toStdString();
                // A save the card offers in another state only (a row of its own stored) is not pressed.
                else if (boton->isVisible()) pulsado = pulsar(boton);
                dejar_de_vigilar_disco();
                return int(QDialog::Rejected);
            });
            abrir_pantalla(nombre, nullptr);
            cerrar_pantallas_abiertas();
            modal.pasos.clear();
            if (!g || !pulsado) continue;
            ++pulsados;
            ++pulsados_suyos;
            EXPECT_FALSE(mensajes.vistos.empty()) << "no message after the save";
            for (const MensajeVisto& m : mensajes.vistos)
                EXPECT_TRUE(m.icono != Icono::Critico && m.icono != Icono::Exclamacion
                            && !m.texto.contains(QLatin1String("rror")))
                    << "the save was not done: " << m.texto.toStdString();
            EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();
        }
        if (!suyos.isEmpty()) {
            EXPECT_GT(pulsados_suyos, 0) << "no save of " << nombre.toStdString() << " was shown";
        }
    }
    Ficha_Configurar_Red::terminar_programa() = terminar;
    EXPECT_GT(pulsados, 10); // the cards' saves were declared and pressed
}

// An entry chosen on an open screen (a month, a year, a property, then its button) reads
// what it shows beside the windows too.
TEST_F(DiscoVentanas, EscogerEnUnaListaNoTocaElDisco)
{
    una_fila_en_cada_tabla();
    conexion().ejecutar(QStringLiteral("update casas set estado = 'Activa'")); // listed by the payment screen
    struct Caso {
        const char* pantalla;
        const char* lista;
        const char* boton; // pressed after the choice; nullptr: none
    };
    const Caso casos[] = {
        {"Ficha_Alquileres_Detallado", "Combo_Año", nullptr}, {"Ficha_Calendario_Alquileres", "Combo_Mes", nullptr},
        {"Ficha_Entradas_Salidas", "Combo_Meses", nullptr},   {"Ficha_Remesas_Recibos", "Combo_Mes", nullptr},
        {"Ficha_Escaparate", "Combo_Casa", nullptr},          {"Ficha_Pago", "Combo_Pagos", "Command_Pago"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pantalla);
        QStringList lineas;
        bool hecho = false;
        // A question (photos to add?) is answered no: nothing is written.
        mensajes.respuestas = {Respuesta::No};
        modal.pasos.clear();
        modal.pasos.push_back([&](QDialog& pantalla) {
            auto* lista = pantalla.findChild<QComboBox*>(QString::fromUtf8(caso.lista));
            if (!lista) return int(QDialog::Rejected);
            vigilar_disco([&](const QString& l) { lineas << l; });
            hecho = escoger(lista, 0) && (!caso.boton || pulsar(&pantalla, QString::fromUtf8(caso.boton)));
            dejar_de_vigilar_disco();
            return int(QDialog::Rejected);
        });
        abrir_pantalla(QString::fromLatin1(caso.pantalla), nullptr);
        cerrar_pantallas_abiertas();
        mensajes.respuestas.clear();
        EXPECT_TRUE(hecho);
        EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();
    }
}

template <class T>
T* hijo(QDialog& pantalla, const char* nombre)
{
    T* c = pantalla.findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

// The screens' other ordinary actions (a choice in a picker, a row or a day opened, a card
// opened on a stored row, a tab, a month) read beside the windows too. Each row opens its
// screen, does what the user does and checks that the action showed what it read.
TEST_F(DiscoVentanas, LasAccionesDeLasPantallasLeenFueraDelHiloDeLasVentanas)
{
    const qint64 casa = nueva_casa({{"referencia", "R1"},
                                    {"direccion_casa", "Calle Sol 1"},
                                    {"nombre", "Ana"},
                                    {"provincia_casa", "Teruel"},
                                    {"precio", 500.0},
                                    {"modo", "Temporada"}});
    // A withdrawn property is no entry of the pickers: its typed address is looked up.
    const qint64 retirada = nueva_casa({{"direccion_casa", "Calle Mar 2"}, {"estado", "Baja"}});
    const qint64 cliente = nuevo_cliente(QStringLiteral("Luis"), QStringLiteral("Gil"));
    const qint64 temporada = conexion().insertar(QStringLiteral("temporadas_alquiler"), {{"temporada", "Alta"}}).id;
    conexion().insertar(QStringLiteral("info_temporadas_alquiler"),
                        {{"id_temporada", temporada}, {"id_casa", casa}, {"importe", 725.0}});
    conexion().insertar(QStringLiteral("poblaciones"), {{"poblacion", "Alcañiz"}, {"provincia", "Teruel"}});
    conexion().insertar(QStringLiteral("modelo_contratos"), {{"nombre", "Modelo"}, {"contenido", "{\\rtf1 Texto}"}});
    const QDate hoy = QDate::currentDate();
    // An expense of the property, paid by its tenant, which Gastos Generales opens.
    conexion().insertar(
        QStringLiteral("gastos_generales"),
        {{"id_casa", casa}, {"id_cliente", cliente}, {"fecha", hoy}, {"titulo", "Pintura"}, {"precio", 80.0}});
    conexion().insertar(QStringLiteral("avisos"), {{"id_casa", casa},
                                                   {"id_cliente", cliente},
                                                   {"fecha", hoy},
                                                   {"fecha_aviso", hoy},
                                                   {"motivo", "Llaves"},
                                                   {"estado", "Pendiente"}});
    conexion().insertar(QStringLiteral("citas"),
                        {{"fecha_cita", hoy}, {"hora", "10:30"}, {"motivo", "Visita"}, {"id_casa", casa}});
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy.addDays(-10), hoy.addDays(20));
    nueva_reserva(QStringLiteral("alquilados"), retirada, cliente, hoy.addDays(-5), hoy.addDays(30));
    // The property's first picture, shown by its card.
    const QString fotos = ruta_datos(QStringLiteral("fotos/%1").arg(casa));
    ASSERT_TRUE(QDir().mkpath(fotos));
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(fotos + QStringLiteral("/a.jpg")));
    // The company logo, which every report shows.
    ASSERT_TRUE(foto.save(ruta_datos(QStringLiteral("logotipo.jpg"))));
    // A month's receipt that the remittance screens list; a creditor known, so that the
    // SEPA screen opens on its data, not on its help.
    const qint64 deudor = nuevo_cliente(
        "Rosa", "Sol", {{"dni", "1111A"}, {"cuenta", "ES60 0049 1500 0512 3456 7892"}, {"PagoRecibo", 1}});
    conexion().actualizar(QStringLiteral("recibos_clientes"),
                          nuevo_recibo_cliente(casa, deudor, QStringLiteral("Marzo"), QStringLiteral("2021")),
                          {{"total", 80.0}});
    escribir_ini(QStringLiteral("ES9121000418450200051332"), QStringLiteral("Remesas de Recibos"),
                 QStringLiteral("IBAN_Acreedor"), ruta_datos(QStringLiteral("remesas_SEPA.ini")));
    // A stored invoice of the property's tenant, which the payment screen opens, changes and
    // prints, on its own receipt and on a Word template.
    const qint64 factura = nuevo_recibo_cliente(casa, cliente, QStringLiteral("Abril"), QStringLiteral("2021"));
    conexion().actualizar(QStringLiteral("recibos_clientes"), factura,
                          {{"n_factura", 5}, {"serie", "A"}, {"total", 500.0}});
    ASSERT_TRUE(QDir().mkpath(ruta_datos(QStringLiteral("Plantillas"))));
    {
        QFile plantilla(ruta_datos(QStringLiteral("Plantillas/Recibo.doc")));
        ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
        plantilla.write("{\\rtf1\\ansi \\'abNombre_Cliente\\'bb\\par}");
    }
    // An owner's payment of March 2021, printed on its receipt and with the month's, under
    // the company's name; a Word template seed, from which a new template is made.
    conexion().insertar(QStringLiteral("configuracion_general"), {{"nombre", "Inmo Sol"}, {"simbolo", "€"}});
    const qint64 pago = conexion()
                            .insertar(QStringLiteral("recibos_propietarios"), {{"id_casa", casa},
                                                                               {"fecha", QDate(2021, 3, 1)},
                                                                               {"mes", "Marzo"},
                                                                               {"año", "2021"},
                                                                               {"direccion_casa", "Calle Sol 1"},
                                                                               {"importe", 400.0},
                                                                               {"total", 400.0}})
                            .id;
    escribir_fichero(QStringLiteral("ejemplo.doc"), "{\\rtf1\\ansi Semilla\\par}");
    // A document the user attaches to a client.
    escribir_fichero(QStringLiteral("escritura.pdf"), "%PDF-1.4");
    // A press or a call that prints a report: its preview shows `texto`.
    const auto imprimir_informe = [this](const std::function<void()>& imprimir, const char* texto) {
        const qsizetype impresos = impresion.pdfs.size();
        imprimir();
        ASSERT_EQ(impresion.pdfs.size(), impresos + 1);
        EXPECT_TRUE(texto_pdf(impresion.pdfs.last(), false).contains(QString::fromUtf8(texto)));
    };
    // An arrival of this month, which the arrivals and departures screen lists and prints.
    const qint64 llegada = nueva_casa({{"referencia", "R3"}, {"direccion_casa", "Calle Luna 3"}});
    nueva_reserva(QStringLiteral("reservas"), llegada, cliente, hoy, hoy.addDays(3));
    // A free property with photos, which the list of available properties offers once it is chosen.
    const qint64 libre = nueva_casa({{"referencia", "R4"}, {"direccion_casa", "Calle Río 4"}, {"estado", "Activa"}});
    ASSERT_TRUE(QDir().mkpath(ruta_datos(QStringLiteral("fotos/%1").arg(libre))));
    // A press that writes a page, then shows it in Visor.
    const auto imprimir_pagina = [this](QWidget* boton, const char* texto) {
        QFile::remove(ruta(QStringLiteral("visor.html")));
        const qsizetype visores = modal.clases().count(QStringLiteral("Visor"));
        ASSERT_TRUE(pulsar(boton));
        EXPECT_EQ(modal.clases().count(QStringLiteral("Visor")), visores + 1);
        EXPECT_TRUE(leer_fichero(QStringLiteral("visor.html")).contains(texto));
    };
    // A call that writes a page, then shows it in Visor.
    const auto imprimir_pagina_de = [this](const std::function<void()>& imprimir, const char* texto) {
        QFile::remove(ruta(QStringLiteral("visor.html")));
        const qsizetype visores = modal.clases().count(QStringLiteral("Visor"));
        imprimir();
        EXPECT_EQ(modal.clases().count(QStringLiteral("Visor")), visores + 1);
        EXPECT_TRUE(leer_fichero(QStringLiteral("visor.html")).contains(texto));
    };
    // A remittance screen lists March 2021: its one receipt shows, with its amount.
    const auto remesa = [](QDialog& p) {
        hijo<QComboBox>(p, "Combo_Año")->setEditText(QStringLiteral("2021"));
        ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Mes"), QStringLiteral("Marzo")));
        const QAbstractItemModel* m = hijo<QTableView>(p, "grid_recibos")->model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("Rosa Sol"));
        EXPECT_EQ(m->index(0, 5).data().toString(), QStringLiteral("80,00"));
    };

    // A stay of three nights two months ahead, after every rental: its two days clicked.
    const QDate entrada = QDate(hoy.year(), hoy.month(), 1).addMonths(2);
    const auto pulsar_estancia = [](QCalendarWidget* calendario, const QDate& dia) {
        calendario->setCurrentPage(dia.year(), dia.month());
        return pulsar_dia(calendario, dia) && pulsar_dia(calendario, dia.addDays(3));
    };
    // The one property a search lists, chosen: its rental state and its photos shown.
    // The row of "Calle Sol 1" in a list of properties (the arrival's property is free too).
    const auto fila_sol = [](const QTableView* grid) {
        for (int f = 0; f < grid->model()->rowCount(); ++f)
            if (grid->model()->index(f, 2).data().toString() == QStringLiteral("Calle Sol 1")) return f;
        return -1;
    };
    // The row of a list showing `texto` in any column.
    const auto fila_con = [](const GridLista* grid, const QString& texto) {
        for (int f = 0; f < grid->model()->rowCount(); ++f)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->texto(f, c) == texto) return f;
        return -1;
    };
    // The row of list `lista` showing `texto` clicked: `muestra` shows what the click read.
    const auto pulsar_fila_con = [fila_con](const char* lista, const char* texto, const char* muestra) {
        return [=](QDialog& p) {
            auto* grid = hijo<GridLista>(p, lista);
            const int fila = fila_con(grid, QString::fromUtf8(texto));
            ASSERT_GE(fila, 0);
            ASSERT_TRUE(pulsar_celda(grid, fila));
            EXPECT_TRUE(hijo<QWidget>(p, muestra)->isVisible());
        };
    };
    const auto elegir_la_casa = [fila_sol](QDialog& p, const char* lista, const char* estado) {
        auto* grid = hijo<QTableView>(p, lista);
        const int fila = fila_sol(grid);
        ASSERT_GE(fila, 0);
        ASSERT_TRUE(pulsar_celda(grid, fila));
        EXPECT_EQ(hijo<QLabel>(p, "Label_Estado_Alquiler")->text(), QString::fromUtf8(estado));
        EXPECT_TRUE(hijo<QWidget>(p, "Picture_Ver_Fotos")->isVisible());
    };
    struct Accion {
        const char* que;
        std::function<void()> abrir;
        std::function<void(QDialog&)> usar; // none for a screen that is not modal
    };
    auto abrir = [](const char* nombre) { return [nombre] { abrir_pantalla(QString::fromUtf8(nombre), nullptr); }; };
    const Accion acciones[] = {
        {"Casas_Disponibles: a property chosen, its photos offered", abrir("Casas_Disponibles"),
         [libre](QDialog& p) {
             auto* grid = hijo<GridLista>(p, "grid_casas");
             int fila = -1;
             for (int f = 0; f < grid->model()->rowCount(); ++f)
                 if (grid->id(f) == libre) fila = f;
             ASSERT_GE(fila, 0);
             ASSERT_TRUE(pulsar_celda(grid, fila));
             EXPECT_TRUE(hijo<QWidget>(p, "Picture_Fotos")->isVisible());
         }},
        // A report's preview is no modal screen: nothing is done in it.
        {"Agenda_Citas: the company logo", abrir("Agenda_Citas"), nullptr},
        {"Ficha_Alquilar: a property, a season and the calendar's bound",
         [&] {
             g_reservas.id_alquiler_edicion = QStringLiteral("0");
             abrir("Ficha_Alquilar")();
         },
         [](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Casa"), QStringLiteral("Calle Sol 1")));
             EXPECT_EQ(hijo<QLineEdit>(p, "Text_Importe_Propietario")->text(), QStringLiteral("500,00"));
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Modo"), QStringLiteral("Alta")));
             EXPECT_EQ(hijo<QLineEdit>(p, "Text_Importe")->text(), QStringLiteral("725,00"));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Picture1")));
             EXPECT_EQ(hijo<QCalendarWidget>(p, "Calendario")->minimumDate(), QDate::currentDate().addDays(20));
         }},
        {"Ficha_Alquilar: a withdrawn property's address typed, then the calendar's bound",
         [&] {
             g_reservas.id_alquiler_edicion = QStringLiteral("0");
             abrir("Ficha_Alquilar")();
         },
         [](QDialog& p) {
             ASSERT_TRUE(escribir(hijo<QComboBox>(p, "Combo_Casa")->lineEdit(), QStringLiteral("Calle Mar 2")));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Picture1")));
             EXPECT_EQ(hijo<QCalendarWidget>(p, "Calendario")->minimumDate(), QDate::currentDate().addDays(30));
         }},
        {"Ficha_Contratos: a property and a template", abrir("Ficha_Contratos"),
         [](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Casas"), QStringLiteral("Calle Sol 1")));
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Contratos"), QStringLiteral("Modelo")));
             EXPECT_TRUE(hijo<QWidget>(p, "Command_Generar_Contrato")->isEnabled());
         }},
        {"Ficha_Plantillas_Contratos: a template", abrir("Ficha_Plantillas_Contratos"),
         [](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Plantilla"), QStringLiteral("Modelo")));
             EXPECT_TRUE(hijo<QTextEdit>(p, "Text_Contrato")->toPlainText().contains(QLatin1String("Texto")));
         }},
        {"Ficha_Propietario: a stored property, its seasons, its towns and a town's province",
         [casa] { ver_ficha_casa(casa); },
         [](QDialog& p) {
             EXPECT_FALSE(hijo<QLabel>(p, "Picture_Img")->pixmap().isNull());
             hijo<QAbstractButton>(p, "Picture_Carpeta_Poblaciones")->click();
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Poblacion"), QStringLiteral("Alcañiz")));
             hijo<QTabWidget>(p, "SSTab")->setCurrentIndex(2);
             EXPECT_EQ(hijo<QTableWidget>(p, "grid_temporadas")->item(0, 2)->text(), QStringLiteral("725"));
             // The seasons' catalogue opened and closed: the grid is laid out again.
             hijo<QAbstractButton>(p, "Command_Añadir")->click();
             EXPECT_EQ(hijo<QListWidget>(p, "List_Combo")->count(), 1);
             hijo<QAbstractButton>(p, "Command_Cerrar")->click();
             EXPECT_EQ(hijo<QTableWidget>(p, "grid_temporadas")->item(0, 2)->text(), QStringLiteral("725"));
         }},
        {"Ficha_Propietario: an owner copied from another property",
         [&] {
             g_casas.id_casa_propietario_copiar = QString::number(casa);
             abrir("Ficha_Propietario")();
         },
         [](QDialog& p) { EXPECT_EQ(hijo<QLineEdit>(p, "Text_Propietario(0)")->text(), QStringLiteral("Ana")); }},
        {"Ficha_Clientes: a stored client", [cliente] { ver_ficha_cliente(cliente); },
         [](QDialog& p) { EXPECT_EQ(hijo<QLineEdit>(p, "Text_Cliente_0")->text(), QStringLiteral("Luis")); }},
        {"Ficha_Avisos: a property handed over by its opener",
         [&] {
             preseleccionar_casa(casa, QStringLiteral("Calle Sol 1"));
             abrir("Ficha_Avisos")();
         },
         [](QDialog& p) {
             EXPECT_EQ(hijo<QComboBox>(p, "Combo_Casas")->currentText(), QStringLiteral("Calle Sol 1"));
             EXPECT_EQ(hijo<QTableView>(p, "grid_avisos")->model()->rowCount(), 1);
         }},
        {"Ficha_Avisos: a property's notices and one opened", abrir("Ficha_Avisos"),
         [](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Casas"), QStringLiteral("Calle Sol 1")));
             ASSERT_TRUE(doble_pulsar_celda(hijo<QTableView>(p, "grid_avisos"), 0));
             EXPECT_EQ(hijo<QComboBox>(p, "Combo_Motivo")->currentText(), QStringLiteral("Llaves"));
         }},
        {"Ficha_Buscar_Alquileres: a stay's free properties, then one chosen", abrir("Ficha_Buscar_Alquileres"),
         [=](QDialog& p) {
             ASSERT_TRUE(pulsar_estancia(hijo<QCalendarWidget>(p, "Calendario"), entrada));
             elegir_la_casa(p, "grid_alquileres", "Vivienda Actualmente Alquilada");
         }},
        {"Ficha_Buscador: a search, a property chosen, then a stay's free properties",
         [] {
             DeseosCliente deseos;
             abrir_buscador_cliente(deseos, nullptr);
         },
         [=](QDialog& p) {
             ASSERT_TRUE(pulsar(&p, QStringLiteral("Command_Buscar")));
             elegir_la_casa(p, "grid_buscar", "* El inmueble actualmente está alquilado.");
             ASSERT_TRUE(pulsar_estancia(hijo<QCalendarWidget>(p, "Calendario"), entrada));
             EXPECT_GE(fila_sol(hijo<QTableView>(p, "grid_buscar")), 0);
         }},
        {"Ficha_Remesas_SEPA: a month's receipts", abrir("Ficha_Remesas_SEPA"), remesa},
        {"Ficha_Remesas_Recibos: a month's receipts", abrir("Ficha_Remesas_Recibos"), remesa},
        {"Ficha_Remesas_Recibos: a month's Norma 19 file generated", abrir("Ficha_Remesas_Recibos"),
         [this, remesa](QDialog& p) {
             remesa(p);
             const std::pair<const char*, const char*> cajas[] = {{"Nombre_Presentador", "Inmobiliaria Sol"},
                                                                  {"NIF_Presentador", "B12345678"},
                                                                  {"Sufijo_Presentador", "001"},
                                                                  {"Nombre_Ordenante", "Inmobiliaria Sol"},
                                                                  {"Nif_Ordenante", "B12345678"},
                                                                  {"Sufijo_Ordenante", "001"},
                                                                  {"Cuenta_Ordenante", "21000418450200051332"},
                                                                  {"Text_Oficina", "2100"},
                                                                  {"Text_Entidad", "0418"}};
             for (const auto& [caja, texto] : cajas)
                 ASSERT_TRUE(escribir(hijo<QLineEdit>(p, caja), QString::fromUtf8(texto))) << caja;
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Generar")));
             EXPECT_TRUE(
                 mensajes.ultimo().texto.startsWith(QStringLiteral("Ha sido creado el fichero con la remesa en: ")))
                 << mensajes.ultimo().texto.toStdString();
             const QString nombre = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))
                                    + QStringLiteral(".q19");
             EXPECT_TRUE(leer_fichero(QStringLiteral("Remesas/") + nombre).contains("ROSA SOL"));
         }},
        {"Ficha_Borrar_Casas: a property's row clicked, its withdrawal asked", abrir("Ficha_Borrar_Casas"),
         pulsar_fila_con("grid_borrar", "Calle Sol 1", "Frame_Borrar")},
        {"Ficha_Modificar_Casas: a rented property's row clicked, its rental offered", abrir("Ficha_Modificar_Casas"),
         pulsar_fila_con("grid_modificar", "Calle Sol 1", "Picture_Ver_Alquiler")},
        {"Ficha_Modificar_Clientes: a client's row clicked, its rental offered", abrir("Ficha_Modificar_Clientes"),
         pulsar_fila_con("grid_modificar_clientes", "Gil", "Picture_Ver_Alquiler")},
        {"Ficha_Pago: a stored invoice opened, changed and printed on the receipt",
         [factura] { abrir_recibo_cliente(factura); },
         [this](QDialog& p) {
             EXPECT_EQ(hijo<QLineEdit>(p, "Text_Pagos(1)")->text(), QStringLiteral("Luis Gil"));
             EXPECT_EQ(hijo<QLineEdit>(p, "Text_Factura")->text(), QStringLiteral("5"));
             const qsizetype impresos = impresion.pdfs.size();
             mensajes.responder({Respuesta::Si}); // printed
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Modificar_Pagos")));
             EXPECT_EQ(mensajes.ultimo().texto,
                       QStringLiteral("El Pago ha sido modificado correctamente. ¿Desea Imprimirlo?"));
             ASSERT_EQ(impresion.pdfs.size(), impresos + 1);
             EXPECT_EQ(impresion.titulos.last(), QStringLiteral("Recibos"));
             EXPECT_TRUE(texto_pdf(impresion.pdfs.last(), false).contains(QLatin1String("A / 5")));
         }},
        {"Ficha_Pago: a stored receipt's Recibo on a Word template", [factura] { abrir_recibo_cliente(factura); },
         [this](QDialog& p) {
             hijo<QComboBox>(p, "Combo_Plantilla")->setEditText(QStringLiteral("recibo.doc"));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Recibo")));
             EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta(QStringLiteral("temp.doc"))});
             EXPECT_TRUE(leer_fichero(QStringLiteral("temp.doc")).contains("Luis Gil"));
         }},
        {"Ficha_Pago: a property's new receipt saved and printed", abrir("Ficha_Pago"),
         [this](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Pagos"), QStringLiteral("Calle Sol 1")));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Pago")));
             const qsizetype impresos = impresion.pdfs.size();
             mensajes.responder({Respuesta::Si}); // printed
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Pagos")));
             EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El pago ha sido asignado. ¿Desea Imprimir el Recibo?"));
             ASSERT_EQ(impresion.pdfs.size(), impresos + 1);
             EXPECT_TRUE(texto_pdf(impresion.pdfs.last(), false).contains(QLatin1String("Luis")));
         }},
        {"Ficha_Entradas_Salidas: both lists printed", abrir("Ficha_Entradas_Salidas"),
         [&](QDialog& p) { imprimir_pagina(hijo<QWidget>(p, "Command_Imprimir"), "Calle Luna 3"); }},
        {"Ficha_Entradas_Salidas: the arrivals' list printed", abrir("Ficha_Entradas_Salidas"),
         [&](QDialog& p) {
             ASSERT_TRUE(pulsar_celda(hijo<QTableView>(p, "grid_entradas"), 0));
             imprimir_pagina(hijo<QWidget>(p, "Picture_Imprimir_Entradas"), "Entradas: ");
         }},
        {"Ficha_Listados_Alquiler: the list shown printed", abrir("Ficha_Listados_Alquiler"),
         [&](QDialog& p) {
             GridLista* lista = hijo<GridLista>(p, "grid_alquileres");
             if (!lista->isVisible()) lista = hijo<GridLista>(p, "grid_reservas");
             ASSERT_TRUE(pulsar_celda(lista, 0));
             const QString direccion = lista->texto(0, 1);
             ASSERT_FALSE(direccion.isEmpty());
             imprimir_pagina(hijo<QWidget>(p, "Picture_Imprimir"), direccion.toUtf8().constData());
         }},
        {"Ficha_Listado_Pagos: the list printed straight from the grid", abrir("Ficha_Listado_Pagos"),
         [&](QDialog& p) {
             imprimir_pagina(hijo<QWidget>(p, "Picture_Imprimir"), "Listado de Recibos / Facturas a Clientes");
         }},
        {"Ficha_Gastos_Generales: a property's expense opened", abrir("Ficha_Gastos_Generales"),
         [&](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Casa"), QStringLiteral("Calle Sol 1")));
             auto* grid = hijo<QTableView>(p, "grid_gastos");
             ASSERT_GE(grid->model()->rowCount(), 1);
             ASSERT_TRUE(pulsar_celda(grid, 0));
             EXPECT_EQ(hijo<QLineEdit>(p, "Text_Gastos(2)")->text(), QStringLiteral("Pintura"));
             EXPECT_EQ(hijo<QLineEdit>(p, "Text_Gastos(0)")->text(), QStringLiteral("Luis Gil"));
             imprimir_pagina(hijo<QWidget>(p, "Command_Imprimir"), "Pintura");
         }},
        {"Ficha_Recibos_Propietarios: an owner's payment printed on its receipt",
         [=] { imprimir_informe([pago] { imprimir_recibo_propietario(pago); }, "Inmo Sol"); }, nullptr},
        {"Ficha_Listados_Recibos_Propietarios: the month's owner receipts printed",
         [=] {
             imprimir_informe(
                 [] { imprimir_recibos_propietarios_mes(QStringLiteral("Marzo"), QStringLiteral("2021")); },
                 "Inmo Sol");
         },
         nullptr},
        {"Ficha_Detalles_Clientes: the month's client receipts printed", abrir("Ficha_Detalles_Clientes"),
         [=](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Mes"), QStringLiteral("Marzo")));
             hijo<QComboBox>(p, "Combo_Año")->setEditText(QStringLiteral("2021"));
             // The receipt's amount with the currency of the company's details.
             imprimir_informe([&p] { ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Picture_Imprimir"))); }, "80,00 €");
         }},
        {"Ficha_Clientes: a client's sheet printed",
         [&] { imprimir_pagina_de([cliente] { imprimir_ficha_cliente(cliente, nullptr); }, "Luis"); }, nullptr},
        {"Ficha_Propietario: a property's sheet printed",
         [&] { imprimir_pagina_de([casa] { imprimir_ficha_casa(casa, nullptr); }, "Calle Sol 1"); }, nullptr},
        {"Ficha_Balance: a property's balance printed", abrir("Ficha_Balance"),
         [&](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Casas"), QStringLiteral("Calle Sol 1")));
             imprimir_pagina(hijo<QWidget>(p, "Command_Imprimir"), "Ganancias del Propietario");
         }},
        {"Ficha_Resumen_Propietario: a property's history pages", abrir("Ficha_Resumen_Propietario"),
         [&](QDialog& p) {
             ASSERT_TRUE(escoger(hijo<QComboBox>(p, "Combo_Casa"), QStringLiteral("Calle Sol 1")));
             // Written in the program's "plantillas" folder, which is the Word templates' "Plantillas" here.
             EXPECT_FALSE(QDir(ruta(QStringLiteral("Plantillas")))
                              .entryList({QString::number(casa) + u'*'}, QDir::Files)
                              .isEmpty());
         }},
        {"Ficha_Documentos_Clientes: a document attached, then the list shown",
         [cliente] { abrir_documentos_cliente(cliente, nullptr); },
         [this](QDialog& p) {
             hijo<QLineEdit>(p, "Text_Titulo")->setText(QStringLiteral("Escritura"));
             hijo<QLineEdit>(p, "Text_Archivo")->setText(ruta(QStringLiteral("escritura.pdf")));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Guardar")));
             EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("Los datos se han guardado correctamente."));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Opcion")));
             auto* grid = hijo<QTableWidget>(p, "grid_documentos");
             ASSERT_EQ(grid->rowCount(), 1);
             EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Escritura"));
         }},
        {"Ficha_Plantillas: a new Word template made, then the logo for it", abrir("Ficha_Plantillas"),
         [this](QDialog& p) {
             bool campos = false;
             modal.pasos.push_back([&campos](QDialog& word) {
                 campos = pulsar(hijo<QWidget>(word, "Command_Logotipo"));
                 return int(QDialog::Rejected);
             });
             hijo<QLineEdit>(p, "Text_Titulo")->setText(QStringLiteral("Nueva"));
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Command_Guardar")));
             EXPECT_TRUE(campos);
             EXPECT_EQ(leer_fichero(QStringLiteral("Plantillas/Nueva.doc")), QByteArray("{\\rtf1\\ansi Semilla\\par}"));
         }},
        {"Ficha_Buscar_Casas: a search, then a property chosen", abrir("Ficha_Buscar_Casas"),
         [](QDialog& p) {
             ASSERT_TRUE(pulsar(&p, QStringLiteral("Command_Buscar")));
             auto* grid = hijo<QTableView>(p, "grid_buscar");
             ASSERT_GE(grid->model()->rowCount(), 1);
             ASSERT_TRUE(pulsar_celda(grid, 0));
             EXPECT_TRUE(hijo<QWidget>(p, "Frame_Opciones")->isVisible());
         }},
        {"Ficha_Calendario_Citas: another month, then an appointment opened", abrir("Ficha_Calendario_Citas"),
         [](QDialog& p) {
             auto* mes = hijo<QComboBox>(p, "Combo_Mes");
             const int hoy = mes->currentIndex();
             ASSERT_TRUE(escoger(mes, (hoy + 1) % 12));
             ASSERT_TRUE(escoger(mes, hoy));
             QListWidget* con_cita = nullptr;
             for (QListWidget* l : p.findChildren<QListWidget*>())
                 if (l->count() > 0) con_cita = l;
             ASSERT_NE(con_cita, nullptr);
             ASSERT_TRUE(doble_pulsar_celda(con_cita, 0, 0));
         }},
        // Last: the booking card they open takes the property handed over.
        {"Casas_Disponibles: a property chosen, then Alquilar / Reservar: the booking card on it",
         abrir("Casas_Disponibles"),
         [this, libre](QDialog& p) {
             auto* grid = hijo<GridLista>(p, "grid_casas");
             int fila = -1;
             for (int f = 0; f < grid->model()->rowCount(); ++f)
                 if (grid->id(f) == libre) fila = f;
             ASSERT_GE(fila, 0);
             ASSERT_TRUE(pulsar_celda(grid, fila));
             qint64 en_la_ficha = 0;
             modal.pasos.push_back([&](QDialog& ficha) {
                 en_la_ficha = hijo<QComboBox>(ficha, "Combo_Casa")->currentData().toLongLong();
                 return int(QDialog::Rejected);
             });
             ASSERT_TRUE(pulsar(hijo<QWidget>(p, "Picture_Alquilar")));
             EXPECT_EQ(en_la_ficha, libre);
         }},
        {"Ficha_Buscar_Casas: a property found, then Alquilar: the booking card on it", abrir("Ficha_Buscar_Casas"),
         [this](QDialog& p) {
             ASSERT_TRUE(pulsar(&p, QStringLiteral("Command_Buscar")));
             auto* grid = hijo<GridLista>(p, "grid_buscar");
             ASSERT_GE(grid->filas(), 1);
             ASSERT_TRUE(pulsar_celda(grid, 0));
             qint64 en_la_ficha = 0;
             modal.pasos.push_back([&](QDialog& ficha) {
                 en_la_ficha = hijo<QComboBox>(ficha, "Combo_Casa")->currentData().toLongLong();
                 return int(QDialog::Rejected);
             });
             QWidget* alquilar = hijo<QWidget>(p, "Picture_Alquilar");
             if (!alquilar->isVisible()) alquilar = hijo<QWidget>(p, "Picture_Alquilar_Reservar");
             ASSERT_TRUE(pulsar(alquilar));
             EXPECT_EQ(en_la_ficha, grid->id(0));
             EXPECT_NE(en_la_ficha, 0);
         }},
    };

    QMap<QString, QStringList> lineas;
    QString accion;
    vigilar_disco([&](const QString& l) { lineas[accion] << l; });
    for (const Accion& a : acciones) {
        accion = QString::fromUtf8(a.que);
        bool usada = false;
        modal.pasos.clear();
        if (a.usar)
            modal.pasos.push_back([&](QDialog& pantalla) {
                usada = true;
                a.usar(pantalla);
                return int(QDialog::Rejected);
            });
        a.abrir();
        cerrar_pantallas_abiertas();
        EXPECT_EQ(usada, bool(a.usar)) << a.que;
        EXPECT_TRUE(lineas.value(accion).isEmpty()) << a.que << " touched the disk on the windows' thread:\n"
                                                    << lineas.value(accion).join(u'\n').toStdString();
    }
    dejar_de_vigilar_disco();
    modal.pasos.clear();
}

} // namespace

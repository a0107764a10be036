// The property picker: its search, the address it hands back and the entry points
// that find and list properties by address.

#include "core/lista.h"
#include "data/traspasos_casas.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class BuscarCasas : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The owner's address and town differ from the property's own (Ávila against Jávea), so a
        // filter or a column that reads the wrong pair shows up.
        mariana = nueva_casa({{"referencia", "A1"},
                              {"direccion_casa", "Calle Sol 1"},
                              {"nombre", "Mariana"},
                              {"apellidos", "Ruiz O'Neill"},
                              {"telefono", "600111222"},
                              {"dni", "1X"},
                              {"direccion", "Av. Mar 3"},
                              {"poblacion", "Ávila"},
                              {"provincia", "Ávila"},
                              {"tipo", "Piso"},
                              {"habitaciones", 3},
                              {"baños", 2},
                              {"precio", 600.0},
                              {"comision", 10.0},
                              {"poblacion_casa", "Jávea"},
                              {"provincia_casa", "Alicante"}});
        // Its reference starts with Mariana's A1, which tells a whole match from a partial one.
        // Commission 0 is a real value and keeps the price as it is.
        juan = nueva_casa({{"referencia", "A12"},
                           {"direccion_casa", "Calle Luna 2"},
                           {"nombre", "Juan"},
                           {"apellidos", "Garcia Lopez"},
                           {"precio", 655.5},
                           {"comision", 0.0}});
        // Shares the reference A1 but is withdrawn, so it must stay out of the picker's results.
        nueva_casa(
            {{"referencia", "A1"}, {"direccion_casa", "Calle Vieja 9"}, {"nombre", "Ana"}, {"estado", "Borrado"}});
        // Has a price but no commission, the case in which no tenant's price can be worked out.
        nula = nueva_casa({{"referencia", "N"}, {"direccion_casa", "Calle Nula"}, {"precio", 500.0}});
    }
    static QStringList direcciones(const CriteriosCasa& k)
    {
        QStringList r;
        // Keeps the order of the cursor, so comparing lists checks the order of the rows as well
        // as their presence.
        for (Cursor c = cursor_buscar_casas(k); c.siguiente();) r << c.texto(2);
        return r;
    }
    // The picker on screen, searched with `k`.
    static Ficha_Buscar& buscar(const CriteriosCasa& k)
    {
        Ficha_Buscar& f = selector<Ficha_Buscar>();
        f.show();
        // All eight boxes are written, the empty ones too, so nothing remains from a search made
        // earlier in the same picker.
        for (int i = 0; i < 8; ++i) f.Text_Vivienda[i]->setText(k[i]);
        pulsar(f.Command_Buscar_Propietario);
        return f;
    }
    qint64 mariana = 0, juan = 0, nula = 0;
};

TEST_F(BuscarCasas, FiltraActivasPorContieneYReferenciaExacta)
{
    struct Caso {
        // Index of the box that receives the text; -1 leaves them all empty.
        int caja;
        QString texto;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {-1, "", {"Calle Sol 1", "Calle Luna 2", "Calle Nula"}}, // no criteria: every active one
        {0, "ana", {"Calle Sol 1"}},                             // contains, case blind; Borrado never
        {4, "A1", {"Calle Sol 1"}},                              // whole reference: not A12, not Borrado
        {4, "a12", {"Calle Luna 2"}},
        {1, "o'ne", {"Calle Sol 1"}}, // a quote is a character
        {6, "ávi", {"Calle Sol 1"}},  // accents: the owner's town
        {6, "ÁVILA", {"Calle Sol 1"}},
        {5, "Calle Sol", {}},        // the owner's address, not the property's
        {2, "111", {"Calle Sol 1"}}, // telephone as text
        {0, "%", {}},                // wildcards match themselves
        {0, "_", {}},
    };
    for (const Caso& c : casos) {
        // New criteria for each case, so a single box is tried at a time.
        CriteriosCasa k;
        if (c.caja >= 0) k[c.caja] = c.texto;
        EXPECT_EQ(direcciones(k), c.esperadas) << c.caja << " " << c.texto.toStdString();
    }
}

TEST_F(BuscarCasas, PrecioDelInquilinoComoNumeroSencillo)
{
    const GridLista* grid = buscar({}).grid_buscar;
    ASSERT_EQ(grid->filas(), 3);
    // 600 plus its 10 % commission is 660, shown without decimals. The next row has 0 % and keeps
    // its 655,5.
    EXPECT_EQ(grid->texto(0, 8), QStringLiteral("660"));
    EXPECT_EQ(grid->texto(0, 6), QStringLiteral("3"));
    // Column 4 is the property's town, not the owner's, which is Ávila.
    EXPECT_EQ(grid->texto(0, 4), QStringLiteral("Jávea"));
    EXPECT_EQ(grid->id(0), mariana);
    EXPECT_EQ(grid->texto(1, 8), QStringLiteral("655,5"));
    EXPECT_EQ(grid->texto(2, 8), QString()); // Null commission: no price
    EXPECT_EQ(grid->texto(2, 6), QString());
    // Half to even at the cent.
    EXPECT_DOUBLE_EQ(precio_inquilino(100.0, 0.125), 100.12);
    // 100.375 lies halfway and goes up to 100.38, whose last digit is even; 100.125 on the line
    // above goes down to 100.12 for the same reason.
    EXPECT_DOUBLE_EQ(precio_inquilino(100.0, 0.375), 100.38);
    EXPECT_DOUBLE_EQ(precio_inquilino(650.0, 10.0), 715.0);
}

TEST_F(BuscarCasas, ElegirDevuelveLaDireccionYGuardaLosCriterios)
{
    // A value left from before, to see that a choice replaces it.
    g_casas.direccion_casa_preseleccionada = QStringLiteral("antes");
    // The modal double calls this step in place of waiting for a user, with the picker already
    // loaded; the returned number stands for the dialog's result.
    modal.pasos.push_back([](QDialog& d) -> int {
        auto& f = static_cast<Ficha_Buscar&>(d);
        // Nothing listed yet: a click on the spare row gives nothing.
        EXPECT_EQ(f.grid_buscar->filas(), 1);
        pulsar_celda(f.grid_buscar, 0);
        EXPECT_TRUE(f.eleccion.isEmpty());
        f.Text_Vivienda[1]->setText(QStringLiteral("garcia"));
        pulsar(f.Command_Buscar_Propietario);
        // The spare row also counts as one, so it is the click below, by closing the picker, that
        // proves this row a real property.
        EXPECT_EQ(f.grid_buscar->filas(), 1);
        pulsar_celda(f.grid_buscar, 0);
        EXPECT_TRUE(f.isHidden());
        return int(f.result());
    });
    EXPECT_EQ(abrir_ficha_buscar(nullptr), QStringLiteral("Calle Luna 2"));
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, QStringLiteral("Calle Luna 2"));
    // A choice only hides the picker; the object stays loaded for the next opening.
    ASSERT_TRUE(existe<Ficha_Buscar>());

    // The next opening shows the same criteria and rows; Esc unloads it.
    modal.pasos.push_back([](QDialog& d) {
        auto& f = static_cast<Ficha_Buscar&>(d);
        EXPECT_EQ(f.Text_Vivienda[1]->text(), QStringLiteral("garcia"));
        // No search is started in this step: the row is still there from the previous opening.
        EXPECT_EQ(f.grid_buscar->texto(0, 2), QStringLiteral("Calle Luna 2"));
        tecla(f.Text_Vivienda[1], Qt::Key_Escape);
        return 0;
    });
    // Another earlier value, which cancelling must leave untouched although the call returns an
    // empty address.
    g_casas.direccion_casa_preseleccionada = QStringLiteral("otra");
    EXPECT_EQ(abrir_ficha_buscar(nullptr), QString());
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, QStringLiteral("otra"));
    EXPECT_FALSE(existe<Ficha_Buscar>());
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Buscar", "Ficha_Buscar"}));
}

// The program's own modal loop (QDialog::exec), not the double: a choice leaves the
// picker loaded with its search and hands the address back; Esc unloads it.
TEST_F(BuscarCasas, ConElBucleModalRealLaEleccionSeConservaYEscLaDescarga)
{
    // With no double installed, abrir_ficha_buscar blocks in the real loop until the picker
    // closes. Whatever acts as the user must therefore be scheduled before the call.
    usar_servicio_modal(nullptr);
    // The timers die with the test: a watchdog left pending would fire in whichever
    // later test shows the picker.
    QObject ambito;
    auto como_usuario = [&ambito](std::function<void(Ficha_Buscar&)> paso) {
        // A timer of zero waits for an event loop, so the step runs once the modal loop has
        // started.
        QTimer::singleShot(0, &ambito, [paso] {
            if (existe<Ficha_Buscar>()) paso(*ranura_pantalla<Ficha_Buscar>());
        });
        // Should the step fail to end the loop, the test still ends.
        QTimer::singleShot(5000, &ambito, [] {
            // A picker that is loaded but hidden is normal after a choice; only one still visible
            // after five seconds means that the loop never ended.
            if (existe<Ficha_Buscar>() && ranura_pantalla<Ficha_Buscar>()->isVisible()) {
                ADD_FAILURE() << "el selector sigue abierto";
                // Hiding the dialog ends its exec(), so the blocked call returns and the test can
                // report the failure.
                ranura_pantalla<Ficha_Buscar>()->hide();
            }
        });
    };
    como_usuario([](Ficha_Buscar& f) {
        f.Text_Vivienda[1]->setText(QStringLiteral("garcia"));
        pulsar(f.Command_Buscar_Propietario);
        pulsar_celda(f.grid_buscar, 0);
    });
    EXPECT_EQ(abrir_ficha_buscar(nullptr), QStringLiteral("Calle Luna 2"));
    ASSERT_TRUE(existe<Ficha_Buscar>());

    QString criterio;
    // Only copies the text out; the comparison waits until the modal call has returned. Capturing
    // by reference is sound because criterio lives longer than the step.
    como_usuario([&](Ficha_Buscar& f) {
        criterio = f.Text_Vivienda[1]->text();
        tecla(f.Text_Vivienda[1], Qt::Key_Escape);
    });
    EXPECT_EQ(abrir_ficha_buscar(nullptr), QString());
    EXPECT_EQ(criterio, QStringLiteral("garcia"));
    EXPECT_FALSE(existe<Ficha_Buscar>());
    // Puts the double back in place of the real loop before the fixture ends.
    usar_servicio_modal(&modal);
}

// Esc, Ctrl+F1, Cerrar and the close box each unload it: the next opening starts empty.
TEST_F(BuscarCasas, CadaCierreLoDescargaYLaSiguienteAperturaEmpiezaVacia)
{
    // Each way of closing comes with the name that a failure will show. The two keys are sent to
    // the first box, where the user would be typing.
    const std::vector<std::pair<const char*, std::function<void(Ficha_Buscar&)>>> cierres = {
        {"Esc", [](Ficha_Buscar& f) { tecla(f.Text_Vivienda[0], Qt::Key_Escape); }},
        {"Ctrl+F1", [](Ficha_Buscar& f) { tecla(f.Text_Vivienda[0], Qt::Key_F1, Qt::ControlModifier); }},
        {"Cerrar", [](Ficha_Buscar& f) { pulsar(&f, QStringLiteral("Cerrar")); }},
        {"la cruz", [](Ficha_Buscar& f) { pulsar_cruz(&f); }},
    };
    for (const auto& [nombre, cerrar] : cierres) {
        SCOPED_TRACE(nombre);
        // Captures cerrar by reference, which holds because abrir_ficha_buscar runs the step
        // within the same turn of the loop.
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = static_cast<Ficha_Buscar&>(d);
            f.Text_Vivienda[0]->setText(QStringLiteral("juan"));
            pulsar(f.Command_Buscar_Propietario);
            // Makes sure that there are criteria and a result to lose before closing.
            EXPECT_EQ(f.grid_buscar->texto(0, 2), QStringLiteral("Calle Luna 2"));
            cerrar(f);
            EXPECT_TRUE(f.isHidden());
            return 0;
        });
        EXPECT_EQ(abrir_ficha_buscar(nullptr), QString());
        EXPECT_FALSE(existe<Ficha_Buscar>());
        // The second opening looks for leftovers in both the box and the grid, then closes with
        // the cross so that the next turn starts unloaded.
        modal.pasos.push_back([](QDialog& d) {
            auto& f = static_cast<Ficha_Buscar&>(d);
            EXPECT_EQ(f.Text_Vivienda[0]->text(), QString());
            EXPECT_EQ(f.grid_buscar->texto(0, 2), QString());
            pulsar_cruz(&f);
            return 0;
        });
        abrir_ficha_buscar(nullptr);
    }
}

TEST_F(BuscarCasas, SinResultadoQuedaUnaFilaVaciaQueNoDevuelveNada)
{
    CriteriosCasa k;
    k[4] = QStringLiteral("no existe");
    Ficha_Buscar& f = buscar(k);
    EXPECT_EQ(f.grid_buscar->filas(), 1);
    EXPECT_EQ(f.grid_buscar->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Direccion"));
    // Neither the blank row nor the header counts as a choice: the address in g_casas and the
    // picker's own eleccion both stay empty.
    pulsar_celda(f.grid_buscar, 0);
    pulsar_cabecera(f.grid_buscar, 2); // the header row
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, QString());
    EXPECT_TRUE(f.eleccion.isEmpty());
}

TEST_F(BuscarCasas, SacarIdCasaPorDireccion)
{
    const qint64 repetida = nueva_casa(QStringLiteral("R"), QStringLiteral("Calle Sol 1"));
    // States what the next check relies on: Mariana's property has the lower id of the two that
    // share the address.
    EXPECT_LT(mariana, repetida);
    EXPECT_EQ(sacar_id_casa(QStringLiteral("Calle Sol 1")), mariana);    // the first row
    EXPECT_EQ(sacar_id_casa(QStringLiteral("calle vieja 9")) > 0, true); // deactivated too, case blind
    EXPECT_EQ(sacar_id_casa(QStringLiteral("L'Hospitalet")), 0);         // a quote is no failure
    EXPECT_TRUE(mensajes.vistos.empty());
    // An empty address is refused with a message, while one that simply matches nothing returns 0
    // in silence.
    EXPECT_EQ(sacar_id_casa(QString()), 0);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto,
              QStringLiteral("No se ha podido encontrar la información de la vivienda, vuelva a seleccionarla"));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
}

TEST_F(BuscarCasas, LaCasaElegidaEsLaDeSuIdAunqueOtraCompartaDireccion)
{
    // Same address as Mariana's but another owner's name, so the search below finds this property
    // alone.
    const qint64 repetida = nueva_casa({{"referencia", "R"}, {"direccion_casa", "Calle Sol 1"}, {"nombre", "Rosa"}});
    CriteriosCasa k;
    k[0] = QStringLiteral("Rosa");
    Ficha_Buscar& f = buscar(k);
    ASSERT_EQ(f.grid_buscar->filas(), 1);
    pulsar_celda(f.grid_buscar, 0);
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, QStringLiteral("Calle Sol 1"));
    // The picker's id counts while the address in g_casas is still the chosen one. Looking it up
    // by address would give Mariana's property.
    EXPECT_EQ(casa_preseleccionada(), repetida); // not the first property with that address

    // Another screen hands over an address of its own: the picker's id no longer counts.
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Luna 2");
    // The address has changed since the choice, so the property is looked up by address.
    EXPECT_EQ(casa_preseleccionada(), juan);
    g_casas.direccion_casa_preseleccionada.clear();
    EXPECT_EQ(casa_preseleccionada(), 0);
}

TEST_F(BuscarCasas, RellenarComboCasasSoloActivasConSuId)
{
    Desplegable combo;
    // An old entry that filling must remove: the count of 3 covers the active properties only.
    combo.addItem(QStringLiteral("vieja"));
    rellenar_combo_casas(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Calle Sol 1"));
    // The id travels as the entry's data, so callers need not look it up again by an address that
    // may be repeated.
    EXPECT_EQ(combo.itemData(0).toLongLong(), mariana);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Calle Nula"));
    QListWidget lista;
    rellenar_combo_casas(&lista);
    ASSERT_EQ(lista.count(), 3);
    // The list widget keeps the id in the same role as the drop-down's default one.
    EXPECT_EQ(lista.item(1)->data(Qt::UserRole).toLongLong(), juan);
}

TEST_F(BuscarCasas, VerFichaCasaRechazaLosIdsSinCasa)
{
    struct Caso {
        QString id;
        QString texto;
    };
    // The literal "id_casa" has a message of its own. The others share one, whether the text is
    // empty, is no number, only begins with one like "3 or 1=1", or is a number without a property
    // like 999.
    const Caso casos[] = {
        {"id_casa", "No ha sido posible acceder a la ficha de la vivienda, vuelva a seleccionarla."},
        {"", "Imposible acceder a la ficha de la vivienda."},
        {"abc", "Imposible acceder a la ficha de la vivienda."},
        {"3 or 1=1", "Imposible acceder a la ficha de la vivienda."},
        {"ID", "Imposible acceder a la ficha de la vivienda."},
        {"999", "Imposible acceder a la ficha de la vivienda."},
    };
    for (const Caso& c : casos) {
        // Cleared for each case so that the count of one belongs to this call.
        mensajes.vistos.clear();
        ver_ficha_casa(c.id);
        ASSERT_EQ(mensajes.vistos.size(), 1u) << c.id.toStdString();
        EXPECT_EQ(mensajes.visto(0).texto, c.texto);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
        // The id is noted in g_casas even when it is refused, so its presence there does not mean
        // that the property exists.
        EXPECT_EQ(g_casas.id_casa_actual, c.id);
    }
    // Across all the cases, no card was opened.
    EXPECT_TRUE(modal.abiertas.empty());
}

} // namespace

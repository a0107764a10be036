// The general expenses screen driven offscreen: a new expense takes the tenant, a stored
// one is changed with its checks, deleted, and a preset property is taken by its id.
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/traspasos_casas.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_gastos_generales.h"
#include "owner_accounts/gastos_datos.h"
#include "properties/casas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <tuple>
#include <vector>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class FichaGastos : public EntornoPrueba {
protected:
    qint64 casa = 0, gemela = 0, libre = 0, cliente = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Sol 1");
        gemela = nueva_casa("R2", "Calle Sol 1");
        libre = nueva_casa("R3", "Calle Luna 3");
        cliente = nuevo_cliente("Luis", "Pérez");
        nueva_reserva("alquilados", gemela, cliente, QDate(2026, 1, 1), QDate(2027, 1, 1));
        registrar_pantallas_cuentas();
    }
    void TearDown() override
    {
        delete ranura_pantalla<Ficha_Gastos_Generales>().data();
        EntornoPrueba::TearDown();
    }
    static void teclear(QLineEdit* caja, const QString& texto)
    {
        caja->clear();
        escribir(caja, texto);
    }
};

// A property typed over the one chosen: Enter chooses the property the box shows (its
// stored address holding a line break, shown as a blank) and the expense is stored on
// it (the address of an active and a withdrawn property, in any case: the active one,
// the list's entry); a box left by Tab or by Guardar itself, or a text of no property, is refused:
// the expenses, the tenant and the state shown are the earlier property's, never stored
// under another address.
TEST_F(FichaGastos, ElGastoSeGuardaEnLaViviendaQueMuestraLaCajaOSeRechaza)
{
    const qint64 mostrada = nueva_casa("R4", "Calle Sol\r\n9");
    const qint64 activa = casas_gemelas();
    for (const Tecleo& t : tecleos()) {
        SCOPED_TRACE(t.nombre);
        Ficha_Gastos_Generales& f = pantalla<Ficha_Gastos_Generales>();
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(gemela)));
        ASSERT_TRUE(teclear_en_lista(f.Combo_Casa, texto_tecleado(t, "Calle Sol 9"), t.salida));
        f.Text_Fecha->setText("05/03/2026");
        f.Text_Titulo->setText("Pintor");
        f.Text_Importe->setText("40");
        mensajes.vistos.clear();
        mensajes.responder({Respuesta::Si});
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        const Consulta q = abrir_consulta(QStringLiteral("select id_casa from gastos_generales"));
        if (t.conocida && t.salida == Salida::Enter) {
            EXPECT_EQ(mensajes.ultimo().texto, "El gasto ha sido añadido correctamente.");
            ASSERT_EQ(q.total(), 1);
            EXPECT_EQ(q.entero("id_casa"), t.texto == Texto::Entrada ? mostrada : activa);
            // The frame names the property as its box shows it.
            EXPECT_EQ(f.Frame_Gastos->title(),
                      "Gastos Generales de: " + (t.texto == Texto::Entrada ? "Calle Sol 9" : DIRECCION_GEMELA));
        } else {
            EXPECT_EQ(mensajes.textos(), QStringList{"Debe seleccionar la vivienda desde la lista."});
            EXPECT_EQ(q.total(), 0);
        }
        ejecutar_sql(QStringLiteral("delete from gastos_generales"));
        delete ranura_pantalla<Ficha_Gastos_Generales>().data();
    }
}

TEST_F(FichaGastos, UnGastoNuevoLlevaAlInquilinoYSeModificaConSusComprobaciones)
{
    Ficha_Gastos_Generales& f = pantalla<Ficha_Gastos_Generales>();
    f.show();
    EXPECT_FALSE(f.Frame_Gastos->isVisible());
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(gemela)));
    EXPECT_EQ(f.id_casa_actual(), gemela);
    EXPECT_EQ(f.Frame_Gastos->title(), "Gastos Generales de: Calle Sol 1");
    EXPECT_EQ(f.Text_Cliente->text(), "Luis Pérez");
    EXPECT_EQ(f.id_cliente_actual(), cliente);
    EXPECT_TRUE(f.Command_Guardar->isVisible());
    EXPECT_FALSE(f.Command_Modificar->isVisible());

    teclear(f.Text_Fecha, "05/03/2026");
    teclear(f.Text_Titulo, "Fontanero");
    teclear(f.Text_Importe, "80,5");
    ASSERT_TRUE(pulsar(f.Option_Propietario));
    mensajes.responder({Respuesta::Si});
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    ASSERT_EQ(mensajes.textos(),
              (QStringList{"¿Realmente desea guardar la información?", "El gasto ha sido añadido correctamente."}));
    ASSERT_EQ(f.grid_gastos->filas(), 1);
    const qint64 id = f.grid_gastos->id(0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f.grid_gastos->texto(0, GastoCliente), "Luis Pérez");
    EXPECT_EQ(f.grid_gastos->texto(0, GastoPagado), "Propietario");
    EXPECT_EQ(leer_gasto(id)->id_casa, gemela);

    // Loaded, then a bad date and a bad amount are refused by the modify path as well.
    ASSERT_TRUE(pulsar_celda(f.grid_gastos, 0, GastoTitulo));
    EXPECT_TRUE(f.Command_Modificar->isVisible());
    EXPECT_EQ(f.Text_Importe->text(), "80,50");
    mensajes.vistos.clear();
    teclear(f.Text_Fecha, "31/02/2026");
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    teclear(f.Text_Fecha, "06/03/2026");
    teclear(f.Text_Importe, "ochenta");
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.textos(), (QStringList{MENSAJE_FECHA_GASTO, MENSAJE_PRECIO_GASTO}));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(leer_gasto(id)->fecha, QDate(2026, 3, 5));

    teclear(f.Text_Importe, "90");
    mensajes.vistos.clear();
    mensajes.responder({Respuesta::Si});
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.ultimo().texto, "El gasto ha sido modificado correctamente.");
    EXPECT_DOUBLE_EQ(leer_gasto(id)->precio, 90);
    EXPECT_EQ(leer_gasto(id)->fecha, QDate(2026, 3, 6));

    mensajes.responder({Respuesta::Si});
    ASSERT_TRUE(pulsar(f.Command_Borrar));
    EXPECT_EQ(mensajes.ultimo().texto, "El gasto ha sido eliminado.");
    EXPECT_FALSE(leer_gasto(id));
    EXPECT_TRUE(f.Command_Guardar->isVisible());
}

// A title and a concept the user did not edit go back as they were read (longer than any
// box, a separator or NUL shown as a blank, CR LF a line feed) when the amount is
// changed; typed over, the new title.
TEST_F(FichaGastos, ModificarElImporteDejaElTituloComoSeLeyo)
{
    std::vector<std::tuple<const char*, QString, bool, qint64>> gastos; // what, title, title typed, id
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        for (const bool tecleado : {false, true}) {
            Gasto g;
            g.id_casa = libre;
            g.fecha = QDate(2026, 3, 5);
            g.titulo = valor;
            g.concepto = valor;
            g.precio = 10;
            gastos.emplace_back(que, valor, tecleado, guardar_gasto(g));
        }
    }
    Ficha_Gastos_Generales& f = pantalla<Ficha_Gastos_Generales>();
    f.show();
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(libre)));
    ASSERT_EQ(f.grid_gastos->filas(), int(gastos.size()));
    for (const auto& [que, valor, tecleado, id] : gastos) {
        SCOPED_TRACE(que);
        int fila = 0;
        while (fila < f.grid_gastos->filas() && f.grid_gastos->id(fila) != id) ++fila;
        ASSERT_TRUE(pulsar_celda(f.grid_gastos, fila, GastoTitulo));
        ASSERT_TRUE(reescribir(tecleado ? f.Text_Titulo : f.Text_Importe, QStringLiteral("20")));
        mensajes.vistos.clear();
        mensajes.responder({Respuesta::Si});
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(mensajes.ultimo().texto, "El gasto ha sido modificado correctamente.");
        EXPECT_EQ(leer_gasto(id)->titulo, tecleado ? QStringLiteral("20") : valor);
        EXPECT_DOUBLE_EQ(leer_gasto(id)->precio, tecleado ? 10 : 20);
        EXPECT_EQ(leer_gasto(id)->concepto, valor);
    }
}

TEST_F(FichaGastos, LaCasaPreseleccionadaSeTomaPorSuIdYUnaCasaLibreNoLlevaCliente)
{
    preseleccionar_casa(gemela, "Calle Sol 1");
    Ficha_Gastos_Generales& f = pantalla<Ficha_Gastos_Generales>();
    f.show();
    EXPECT_EQ(f.Combo_Casa->currentText(), "Calle Sol 1");
    EXPECT_TRUE(f.Frame_Gastos->isVisible());
    EXPECT_EQ(f.id_casa_actual(), gemela); // the second of two same-address properties
    EXPECT_EQ(f.Text_Cliente->text(), "Luis Pérez");

    ASSERT_TRUE(escoger(f.Combo_Casa, "Calle Luna 3"));
    EXPECT_EQ(f.id_cliente_actual(), 0);
    EXPECT_EQ(f.Label_Estado->text(),
              "Estado: Seleccione el cliente si fuera necesario. El inmueble no está alquilado.");
    teclear(f.Text_Fecha, "01/01/2026");
    teclear(f.Text_Importe, "");
    mensajes.vistos.clear();
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(mensajes.textos(), QStringList{MENSAJE_PRECIO_GASTO});
    teclear(f.Text_Importe, "10");
    mensajes.responder({Respuesta::Si});
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    ASSERT_EQ(f.grid_gastos->filas(), 1);
    EXPECT_EQ(f.grid_gastos->texto(0, GastoCliente), "No Encontrado");
    EXPECT_EQ(f.grid_gastos->texto(0, GastoPagado), "Cliente");
    ASSERT_TRUE(pulsar_celda(f.grid_gastos, 0, GastoTitulo));
    EXPECT_EQ(f.Label_Estado->text(), "Cuando se genero el gasto la vivienda no estaba alquilada");

    ASSERT_TRUE(pulsar(f.Command_Imprimir));
    EXPECT_TRUE(QString::fromUtf8(leer_fichero("visor.html")).contains("Gastos Generales"));
    EXPECT_EQ(modal.clases().last(), "Visor");
}

} // namespace

// The client list's printed page as the user prints it: bold headers and every
// cell aligned to the left.
#include "clients/clientes_servicios.h"
#include "clients/ficha_modificar_clientes.h"
#include "core/lista.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Prints the client list from its own window and checks the HTML left in visor.html; the step that
// presses the buttons is queued first, because the opening call runs it.
class PaginaListadoClientes : public EntornoPrueba {};

TEST_F(PaginaListadoClientes, HeadersInBoldAndCellsToTheLeft)
{
    nuevo_cliente("Ana <i>", "Pérez", {{"email", "oculto@x.es"}});
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Modificar_Clientes&>(d);
        EXPECT_TRUE(activar_ventana(&f));
        pulsar_celda(f.grid_modificar_clientes, 0, 1);
        pulsar(f.Picture_Imprimir);
        return 0;
    });
    abrir_listado_clientes(nullptr);
    const QString h = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(h.contains("><b>Nombre</b></font></td>"));
    EXPECT_FALSE(h.contains("<strong>"));
    EXPECT_TRUE(h.contains("<td align='left'><font face='Segoe UI' size='2'>Ana &lt;i&gt;</font></td>"));
    // The P is the start of Pérez, so a centred surname cell would be caught here.
    EXPECT_FALSE(h.contains("align='center'><font face='Segoe UI' size='2'>P"));
    // The email is among the client's data but must not reach the printed page.
    EXPECT_FALSE(h.contains("oculto@x.es"));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Modificar_Clientes", "Visor"}));
}

} // namespace

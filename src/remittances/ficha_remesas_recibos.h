#pragma once
// Ficha_Remesas_Recibos: a month's receipts paid by bank debit become a Norma 19 file.

#include "core/pantalla.h"

class QProgressBar;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velmora {

class Ficha_Remesas_Recibos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Remesas_Recibos(QWidget* padre = nullptr);

    enum Columna { ColMarca, ColReferencia, ColNombre, ColConcepto, ColCuenta, ColImporte };

    QLabel* Label_Titulo = nullptr;
    QLineEdit* Nombre_Presentador = nullptr;
    QLineEdit* NIF_Presentador = nullptr;
    QLineEdit* Sufijo_Presentador = nullptr;
    QLineEdit* Nombre_Ordenante = nullptr;
    QLineEdit* Nif_Ordenante = nullptr;
    QLineEdit* Sufijo_Ordenante = nullptr;
    QLineEdit* Cuenta_Ordenante = nullptr;
    QLineEdit* Text_Oficina = nullptr; // captioned "Entidad:"
    QLineEdit* Text_Entidad = nullptr; // captioned "Oficina:"
    QLineEdit* Text_Fecha_Emision = nullptr;
    QLineEdit* Text_Fecha_Orden = nullptr;
    QLineEdit* Text_Extension = nullptr;
    QComboBox* Combo_Mes = nullptr;
    QComboBox* Combo_Año = nullptr;
    QPushButton* Command_Añadir = nullptr;
    QTableWidget* grid_recibos = nullptr;
    QPushButton* Command_Generar = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // over Command_Imprimir while the list is written
    QFrame* Picture_Nuevo = nullptr;
    QToolButton* Picture_Cerrar = nullptr;
    QLineEdit* Text_Nombre = nullptr;
    QLineEdit* Text_Referencia = nullptr;
    QLineEdit* Text_Cuenta_Cliente = nullptr;
    QLineEdit* Text_Concepto_Cliente = nullptr;
    QLineEdit* Text_Importe = nullptr;
    QPushButton* Command_Guardar = nullptr;

    void cargar_recibos_mes();

protected:
    void cargar() override;

private:
    void leer_configuracion_remesa();
    void guardar_configuracion_remesa();
    void configurar_grid_remesa();
    void generar();
    void anadir_recibo();
    void cambiar_conceptos(int columna);
};

} // namespace velmora

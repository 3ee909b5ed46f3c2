// The colour, file and row-editing commands of the window. Their controls and bindings are in
// place; the commands themselves do nothing in this version.
#include "demo/form1.h"

namespace qvt {

void TForm1::CSTextChange() {}
void TForm1::CSBkg1Change() {}
void TForm1::CSBkg2Change() {}
void TForm1::SpeedButton1Click() {}
void TForm1::SpeedButton2Click() {}
void TForm1::ButStoreXMLClick() {}
void TForm1::BButLoadXMLClick() {}
void TForm1::RL1DblClick() {}

} // namespace qvt

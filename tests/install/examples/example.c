#include <d2o/c_api.h>
#include <stdio.h>

int main(void) {
  d2o_iapws2017_state s;
  double p[2] = {100.0, 1e6}; /* kPa: liquid at 300 K, then ice VI */
  for (int i = 0; i < 2; ++i) {
    int kind = d2o_iapws2017_state_pt(p[i], 300.0, &s);
    if (kind == D2O_OK) {
      printf("%s: rho = %.4f kg/m3, h = %.4f kJ/kg, s = %.5f kJ/(kg K)\n",
             d2o_iapws2017_phase_name(s.phase), s.rho, s.h, s.s);
    } else {
      d2o_refusal r;
      d2o_error_refusal(&r);
      printf("error %s: %s\n  refused %s %.1f, limit %.1f\n", d2o_error_kind_name(kind),
             d2o_error_message(), d2o_quantity_name(r.quantity), r.value, r.limit);
    }
  }
  return 0;
}

import d2o
for p in (100.0, 1e6):  # kPa: liquid at 300 K, then ice VI
    try:
        s = d2o.iapws2017.state(p=p, T=300.0)
        print(f"{s.phase}: rho = {s.rho:.4f} kg/m3, h = {s.h:.4f} kJ/kg, s = {s.s:.5f} kJ/(kg K)")
    except d2o.Error as e:
        print(f"error {e.kind.name}: {e}")
        print(f"  refused {e.quantity} {e.value:.1f}, limit {e.limit:.1f}")

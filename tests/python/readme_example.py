import d2o
row = d2o.single_phase_row(P=1000.0, T=453.15)  # kPa, K: 180 C
print(f"v = {row.volume:.7f} m3/kg, h = {row.enthalpy:.1f} kJ/kg")
try: d2o.density(P=30000.0, T=453.15)  # above the 21660.1 kPa of the tables
except d2o.Error as e: print("error", e.code, e.kind.name, "-", e)
s = d2o.iapws2017.state(p=1000.0, h=1500.0)  # kPa, kJ/kg: inside the two-phase region
print(f"{s.phase}, x = {s.x:.4f}, T = {s.T:.2f} K")

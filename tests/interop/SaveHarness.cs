// Drives .NET's own BinaryFormatter on the save records, for the interop tests
// and the benchmark:
//   SaveHarness dump FILE              read FILE, print the tree as JSON
//   SaveHarness write JSON OUT [L:N]   build the tree from JSON, write OUT;
//                                      each L:N first fills list L with N
//                                      managers or farms and clears it again
//   SaveHarness bench JSON N           time N writes and N reads of the tree
// The JSON has the shape of the game's save tool: keys are field names in
// declaration order, amounts are decimal strings, enumerations member names,
// dates {"ticks", "kind"}, lists arrays of their elements.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Numerics;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using _Core.Scripts.SaveDirector;

static class Json {
    public static object Parse(string s) { int i = 0; var v = Value(s, ref i); Skip(s, ref i); if (i != s.Length) throw new Exception("trailing JSON"); return v; }
    static void Skip(string s, ref int i) { while (i < s.Length && char.IsWhiteSpace(s[i])) i++; }
    static object Value(string s, ref int i) {
        Skip(s, ref i);
        char c = s[i];
        if (c == '{') {
            var d = new List<KeyValuePair<string, object>>(); i++; Skip(s, ref i);
            if (s[i] == '}') { i++; return d; }
            for (;;) {
                Skip(s, ref i); var k = (string)Value(s, ref i); Skip(s, ref i); i++; // ':'
                d.Add(new KeyValuePair<string, object>(k, Value(s, ref i))); Skip(s, ref i);
                if (s[i++] == '}') return d;
            }
        }
        if (c == '[') {
            var a = new List<object>(); i++; Skip(s, ref i);
            if (s[i] == ']') { i++; return a; }
            for (;;) { a.Add(Value(s, ref i)); Skip(s, ref i); if (s[i++] == ']') return a; }
        }
        if (c == '"') {
            var b = new StringBuilder(); i++;
            while (s[i] != '"') {
                if (s[i] == '\\') {
                    i++;
                    switch (s[i]) {
                        case 'n': b.Append('\n'); break; case 't': b.Append('\t'); break;
                        case 'r': b.Append('\r'); break; case 'b': b.Append('\b'); break; case 'f': b.Append('\f'); break;
                        case 'u': b.Append((char)Convert.ToInt32(s.Substring(i + 1, 4), 16)); i += 4; break;
                        default: b.Append(s[i]); break;
                    }
                    i++;
                } else b.Append(s[i++]);
            }
            i++;
            return b.ToString();
        }
        if (s.Substring(i).StartsWith("true")) { i += 4; return true; }
        if (s.Substring(i).StartsWith("false")) { i += 5; return false; }
        if (s.Substring(i).StartsWith("null")) { i += 4; return null; }
        int start = i;
        while (i < s.Length && "+-0123456789.eE".IndexOf(s[i]) >= 0) i++;
        return s.Substring(start, i - start);  // numbers stay text until their type is known
    }
    public static string Quote(string s) {
        var b = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '"') b.Append("\\\""); else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c); else b.Append(c);
        }
        return b.Append('"').ToString();
    }
}

static class Tree {
    static FieldInfo[] Fields(Type t) { return t.GetFields(BindingFlags.Public | BindingFlags.Instance); }

    public static void Write(StringBuilder o, object v, Type t, string indent) {
        if (t == typeof(bool)) o.Append((bool)v ? "true" : "false");
        else if (t == typeof(int)) o.Append(((int)v).ToString(CultureInfo.InvariantCulture));
        else if (t == typeof(float)) {
            // JSON has no number for these; the game's tool writes them as strings.
            float f = (float)v;
            if (float.IsNaN(f)) o.Append("\"NaN\"");
            else if (float.IsPositiveInfinity(f)) o.Append("\"Infinity\"");
            else if (float.IsNegativeInfinity(f)) o.Append("\"-Infinity\"");
            else if (f == 0 && float.IsNegative(f)) o.Append("-0.0");  // "R" drops the sign of zero
            else o.Append(f.ToString("R", CultureInfo.InvariantCulture));
        }
        else if (t == typeof(string)) o.Append(v == null ? "null" : Json.Quote((string)v));
        else if (t == typeof(BigInteger)) o.Append('"').Append(((BigInteger)v).ToString(CultureInfo.InvariantCulture)).Append('"');
        else if (t.IsEnum) o.Append(Enum.IsDefined(t, v) ? Json.Quote(v.ToString()) : ((int)v).ToString(CultureInfo.InvariantCulture));
        else if (t == typeof(DateTime)) {
            var d = (DateTime)v;
            o.Append("{\"ticks\": ").Append(d.Ticks.ToString(CultureInfo.InvariantCulture)).Append(", \"kind\": \"").Append(d.Kind).Append("\"}");
        } else if (v == null) o.Append("null");
        else if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            var list = (IList)v; var et = t.GetGenericArguments()[0];
            o.Append('[');
            for (int i = 0; i < list.Count; i++) {
                o.Append(i == 0 ? "\n" : ",\n").Append(indent).Append("  ");
                Write(o, list[i], et, indent + "  ");
            }
            if (list.Count > 0) o.Append('\n').Append(indent);
            o.Append(']');
        } else {
            o.Append('{');
            var fs = Fields(t);
            for (int i = 0; i < fs.Length; i++) {
                o.Append(i == 0 ? "\n" : ",\n").Append(indent).Append("  ").Append(Json.Quote(fs[i].Name)).Append(": ");
                Write(o, fs[i].GetValue(v), fs[i].FieldType, indent + "  ");
            }
            o.Append('\n').Append(indent).Append('}');
        }
    }

    public static object Read(object j, Type t) {
        if (t == typeof(bool)) return (bool)j;
        if (t == typeof(int)) return int.Parse((string)j, CultureInfo.InvariantCulture);
        if (t == typeof(float)) {
            var text = (string)j;
            float f = float.Parse(text, CultureInfo.InvariantCulture);
            return f == 0 && text.StartsWith("-") ? -0.0f : f;  // the parser may drop the sign of zero
        }
        // Equal names share one string, as names taken from the game's data do.
        if (t == typeof(string)) return j == null ? null : string.Intern((string)j);
        if (t == typeof(BigInteger)) return BigInteger.Parse((string)j, CultureInfo.InvariantCulture);
        if (t.IsEnum) {
            var s = (string)j;
            return s.Length > 0 && (char.IsDigit(s[0]) || s[0] == '-') ? Enum.ToObject(t, int.Parse(s, CultureInfo.InvariantCulture)) : Enum.Parse(t, s);
        }
        if (t == typeof(DateTime)) {
            var d = (List<KeyValuePair<string, object>>)j;
            return new DateTime(long.Parse((string)d[0].Value, CultureInfo.InvariantCulture), (DateTimeKind)Enum.Parse(typeof(DateTimeKind), (string)d[1].Value));
        }
        if (j == null) return null;
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            var list = (IList)Activator.CreateInstance(t); var et = t.GetGenericArguments()[0];
            foreach (var e in (List<object>)j) list.Add(Read(e, et));
            return list;
        }
        var o = Activator.CreateInstance(t);
        var fields = (List<KeyValuePair<string, object>>)j;
        foreach (var kv in fields) t.GetField(kv.Key).SetValue(o, Read(kv.Value, t.GetField(kv.Key).FieldType));
        return o;
    }

    // Fills a list with `count` fresh elements and clears it, so it keeps a
    // capacity but holds nothing.
    public static void Empty(SaveData d, string name, int count) {
        IList list; Type et;
        switch (name) {
            case "farmSaveDatas": list = d.farmSaveDatas; et = typeof(FarmSaveData); break;
            case "managerElevator": list = d.managerElevator.managers; et = typeof(Manager); break;
            case "managerFarm": list = d.managerFarm.managers; et = typeof(Manager); break;
            case "managerStorage": list = d.managerStorage.managers; et = typeof(Manager); break;
            default: throw new Exception("unknown list " + name);
        }
        var keep = new List<object>();
        foreach (var e in list) keep.Add(e);
        if (keep.Count > 0) list.Clear();
        for (int i = 0; i < count; i++) list.Add(Activator.CreateInstance(et));
        list.Clear();
        foreach (var e in keep) list.Add(e);
    }
}

static class Program {
    static SaveData Load(string path) {
        using (var f = File.OpenRead(path)) return (SaveData)new BinaryFormatter().Deserialize(f);
    }
    static SaveData FromJson(string path) {
        return (SaveData)Tree.Read(Json.Parse(File.ReadAllText(path, Encoding.UTF8)), typeof(SaveData));
    }
    static double Median(List<double> v) { v.Sort(); return v[v.Count / 2]; }

    static int Main(string[] args) {
        Thread_Culture();
        if (args.Length >= 2 && args[0] == "dump") {
            var o = new StringBuilder();
            Tree.Write(o, Load(args[1]), typeof(SaveData), "");
            var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            stdout.Write(o.Append('\n').ToString());
            stdout.Flush();
            return 0;
        }
        if (args.Length >= 3 && args[0] == "write") {
            var d = FromJson(args[1]);
            for (int i = 3; i < args.Length; i++) {
                var p = args[i].Split(':');
                Tree.Empty(d, p[0], int.Parse(p[1], CultureInfo.InvariantCulture));
            }
            var ms = new MemoryStream();
            new BinaryFormatter().Serialize(ms, d);
            File.WriteAllBytes(args[2], ms.ToArray());
            return 0;
        }
        if (args.Length >= 3 && args[0] == "bench") {
            var d = FromJson(args[1]);
            int n = int.Parse(args[2], CultureInfo.InvariantCulture);
            var f = new BinaryFormatter();
            var writes = new List<double>(); var reads = new List<double>();
            byte[] bytes = null;
            for (int i = 0; i < n + 3; i++) {  // the first rounds warm the JIT up
                var sw = Stopwatch.StartNew();
                var ms = new MemoryStream(); f.Serialize(ms, d); bytes = ms.ToArray();
                sw.Stop(); if (i >= 3) writes.Add(sw.Elapsed.TotalMilliseconds * 1000);
            }
            for (int i = 0; i < n + 3; i++) {
                var sw = Stopwatch.StartNew();
                f.Deserialize(new MemoryStream(bytes));
                sw.Stop(); if (i >= 3) reads.Add(sw.Elapsed.TotalMilliseconds * 1000);
            }
            Console.WriteLine("{{\"bytes\": {0}, \"serialize_us\": {1}, \"parse_us\": {2}}}", bytes.Length,
                Median(writes).ToString("F1", CultureInfo.InvariantCulture), Median(reads).ToString("F1", CultureInfo.InvariantCulture));
            return 0;
        }
        Console.Error.WriteLine("usage: SaveHarness dump FILE | write JSON OUT [LIST:N ...] | bench JSON N");
        return 2;
    }
    static void Thread_Culture() { System.Threading.Thread.CurrentThread.CurrentCulture = CultureInfo.InvariantCulture; }
}

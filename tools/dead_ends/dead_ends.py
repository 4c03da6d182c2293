#!/usr/bin/python3
"""Dead ends: data members and namespace-scope variables of game/, editor/ and
platform/ that the programs fill and never read (write-only), that they read
and never fill after their initialiser while not const (read-only), or that
nothing outside the tests uses at all (unused).

It reads the code with clang's own parser over a build's
compile_commands.json, every translation unit outside the tests in a process
of its own, and fails on a finding that kept.txt beside it does not list.

  tools/dead_ends/dead_ends.py [BUILD_DIR]      (build/test by default)
    --list        print every finding, listed or not, and exit 0
    --jobs N      parse N translation units at once (ZARN_JOBS, else every core)
    --root DIR    the source tree (the folder above tools/ by default)
    --kept FILE   the kept list (kept.txt beside this script by default)

Uses in the tests (*_test.cpp, test_support*, fakes, harnesses, the testing
and fixtures folders, the test main) are not uses: a value only a test reads
is still a dead end of the program.
"""

import argparse
import json
import multiprocessing
import os
import re
import shlex
import sys
import tempfile
import time

# Debian's bindings (python3-clang-14) with the library they were built for.
import clang.cindex as ci

if not ci.Config.loaded:
    for candidate in ("/usr/lib/llvm-14/lib/libclang-14.so.1", "/usr/lib/x86_64-linux-gnu/libclang-14.so.1"):
        if os.path.exists(candidate):
            ci.Config.set_library_file(candidate)
            break

K = ci.CursorKind
T = ci.TypeKind

REPORTED_FOLDERS = ("game", "editor", "platform")
READ, WRITE = 1, 2
BOTH = READ | WRITE
FIXED = 4  # read from an object that is itself a constant: the value is fixed already

# Container calls that change the container and give nothing back to read.
MUTATORS = {
    "push_back", "emplace_back", "push_front", "emplace_front", "pop_back", "pop_front", "insert",
    "insert_or_assign", "emplace", "emplace_hint", "try_emplace", "erase", "clear", "resize", "reserve",
    "assign", "append", "fill", "shrink_to_fit", "reset", "push", "pop", "set", "splice", "merge",
    "operator=", "operator+=", "operator-=", "operator|=", "operator&=", "operator^=", "operator<<=",
    "operator>>=", "operator*=", "operator/=", "operator%=", "operator++", "operator--",
}
# Element access: the element's use is the container's use.
ELEMENT_ACCESS = {"operator[]", "at", "front", "back", "value", "operator*", "operator->"}
ASSIGNMENT_OPERATORS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}
COMPARISONS = {"operator==", "operator!=", "operator<=>", "operator<", "operator>", "operator<=", "operator>="}
# Calls that copy an object's bytes: every field of it is read and written.
BYTE_COPIES = {"memcpy", "memmove", "memset", "memcmp", "fwrite", "fread", "write", "read", "bit_cast"}
CASTS = {K.CSTYLE_CAST_EXPR, K.CXX_STATIC_CAST_EXPR, K.CXX_FUNCTIONAL_CAST_EXPR, K.CXX_CONST_CAST_EXPR,
         K.CXX_REINTERPRET_CAST_EXPR, K.CXX_DYNAMIC_CAST_EXPR}
FUNCTIONS = {K.FUNCTION_DECL, K.CXX_METHOD, K.CONSTRUCTOR, K.DESTRUCTOR, K.CONVERSION_FUNCTION,
             K.FUNCTION_TEMPLATE}
RECORDS = {K.STRUCT_DECL, K.CLASS_DECL, K.UNION_DECL, K.CLASS_TEMPLATE,
           K.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION}
SCOPES = {K.NAMESPACE, K.TRANSLATION_UNIT, K.LINKAGE_SPEC} | RECORDS
# Subtrees that hold no use of a variable.
LEAVES = {K.TYPE_REF, K.NAMESPACE_REF, K.TEMPLATE_REF, K.INTEGER_LITERAL, K.FLOATING_LITERAL,
          K.STRING_LITERAL, K.CHARACTER_LITERAL, K.CXX_BOOL_LITERAL_EXPR, K.CXX_NULL_PTR_LITERAL_EXPR,
          K.TEMPLATE_TYPE_PARAMETER, K.OVERLOADED_DECL_REF, K.LABEL_REF, K.USING_DIRECTIVE,
          K.USING_DECLARATION, K.TYPEDEF_DECL, K.TYPE_ALIAS_DECL, K.ENUM_DECL, K.CXX_ACCESS_SPEC_DECL,
          K.STATIC_ASSERT, K.NAMESPACE_ALIAS, K.FRIEND_DECL, K.CXX_BASE_SPECIFIER}
TEST_FOLDERS = {"testing", "fixtures", "test-main"}


def is_test_file(path):
    """Tests and what only they use: their files, support, fakes and harnesses."""
    base = os.path.basename(path)
    if base.endswith("_test.cpp") or base.startswith("test_support") or "fake" in base or "harness" in base:
        return True
    return any(part in TEST_FOLDERS for part in path.split(os.sep))


class Walker:
    """Collects, over one translation unit, the declarations and their uses."""

    def __init__(self, root, seen):
        self.root = root.rstrip("/") + "/"
        self.seen = seen  # header declarations this process has walked already
        self.decls = {}  # key -> [qualified name, file, line, what, const]
        self.uses = {}  # key -> bits
        self.sites = {}  # key -> {bit: "file:line"} one site of each
        self.calls = {}  # key -> set of (function key, parameter index) it is passed to by reference
        self.params = {}  # (function key, index) -> bits
        self.param_calls = {}  # (function key, index) -> set of (function key, index)
        self.dependent = set()  # (member name, file) used where the object's type is a template's
        self.local_dependent = {}  # member name -> records a generic lambda's object can be
        self.reached = {}  # function extent -> the records its types reach
        self.file_cache = {}
        self.function_params = []  # stack of {parameter location: (function key, index)}
        self.defaulted = {}

    # Where things are.
    def rel(self, cursor):
        loc = cursor.location
        f = loc.file
        if f is None:
            return None
        return self.rel_path(f.name)

    def rel_path(self, name):
        """A file's path inside the tree, or "" for one outside it."""
        r = self.file_cache.get(name)
        if r is None:
            path = os.path.realpath(name)
            r = path[len(self.root):] if path.startswith(self.root) else ""
            self.file_cache[name] = r
        return r

    def key(self, decl):
        decl = decl.canonical
        loc = decl.location
        if loc.file is None:
            return None
        rel = self.rel(decl)
        if not rel:
            return None
        return "%s:%d:%d" % (rel, loc.line, loc.column)

    def tracked(self, decl):
        """The key of a variable this check reports on, or None."""
        if decl is None:
            return None
        kind = decl.kind
        if kind == K.FIELD_DECL:
            pass
        elif kind == K.VAR_DECL:
            parent = decl.semantic_parent
            if parent is None or parent.kind not in SCOPES:
                return None
        else:
            return None
        k = self.key(decl)
        if k is None or k.split("/", 1)[0] not in REPORTED_FOLDERS or is_test_file(k.split(":", 1)[0]):
            return None
        if k not in self.decls:
            t = decl.type
            if t.kind in (T.LVALUEREFERENCE, T.RVALUEREFERENCE):
                self.decls[k] = None
                return None
            const = t.is_const_qualified()
            e = t
            while e.kind in (T.CONSTANTARRAY, T.INCOMPLETEARRAY):
                e = e.element_type
                const = const or e.is_const_qualified()
            if decl.kind == K.VAR_DECL:
                toks = [x.spelling for x in decl.get_tokens()][:8]
                const = const or "constexpr" in toks
            self.decls[k] = [qualified(decl), k.rsplit(":", 1)[0], "member" if kind == K.FIELD_DECL else "variable",
                             bool(const)]
        return k if self.decls[k] is not None else None

    def note(self, k, bits, site):
        if bits is None:
            return
        if isinstance(bits, tuple):
            self.calls.setdefault(k, set()).add(bits)
            if site:
                self.sites.setdefault(k, {}).setdefault(WRITE, site)
            return
        if isinstance(k, tuple):
            self.params[k] = self.params.get(k, 0) | bits
            return
        self.uses[k] = self.uses.get(k, 0) | bits
        s = self.sites.setdefault(k, {})
        for b in (READ, WRITE):
            if bits & b and b not in s and site:
                s[b] = site

    def note_param(self, pk, bits):
        if isinstance(bits, tuple):
            self.param_calls.setdefault(pk, set()).add(bits)
        elif bits:
            self.params[pk] = self.params.get(pk, 0) | bits

    def all_fields(self, record_type, bits, site):
        t = record_type.get_canonical()
        if t.kind in (T.LVALUEREFERENCE, T.RVALUEREFERENCE):
            t = t.get_pointee().get_canonical()  # a binding of a reference: the record it names
        decl = t.get_declaration()
        if decl is None or decl.kind not in RECORDS:
            return
        for c in decl.get_children():
            if c.kind == K.FIELD_DECL:
                k = self.tracked(c)
                if k:
                    self.note(k, bits, site)
            elif c.kind == K.CXX_BASE_SPECIFIER:
                self.all_fields(c.type, bits, site)

    # The walk.
    def walk_tu(self, tu, main_file):
        main = os.path.realpath(main_file)
        for c in tu.cursor.get_children():
            self.walk_scope(c, main)

    def walk_scope(self, c, main):
        f = c.location.file
        if f is None:
            return
        name = f.name
        rel = self.rel(c)
        if not rel or is_test_file(rel):
            return
        if c.kind in (K.NAMESPACE, K.LINKAGE_SPEC):
            for ch in c.get_children():
                self.walk_scope(ch, main)
            return
        if os.path.realpath(name) != main:
            mark = (rel, c.extent.start.offset, c.extent.end.offset)
            if mark in self.seen:
                return
            self.seen.add(mark)
        self.walk(c, [c])

    def walk(self, c, path):
        kind = c.kind
        if kind in FUNCTIONS:
            self.enter_function(c)
        for ch in c.get_children():
            ck = ch.kind
            if ck in LEAVES:
                continue
            path.append(ch)
            self.visit(ch, path)
            self.walk(ch, path)
            path.pop()
        if kind in FUNCTIONS:
            self.function_params.pop()

    def enter_function(self, c):
        fk = self.key(c)
        params = {}
        if fk:
            i = 0
            for ch in c.get_children():
                if ch.kind == K.PARM_DECL:
                    params[(ch.location.line, ch.location.column, ch.location.offset)] = (fk, i)
                    i += 1
        self.function_params.append(params)

    def dependent_use(self, name, c, path):
        """A member named on an object whose type is not known here. In a
        template it can be of any record the unit sees; in a generic lambda
        of an ordinary function, only of a record that function's types reach
        (what the lambda is called with is named there)."""
        if any(a.kind in (K.FUNCTION_TEMPLATE, K.CLASS_TEMPLATE, K.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION)
               for a in path):
            self.dependent.add((name, self.rel(c)))
            return
        outer = next((a for a in path if a.kind in FUNCTIONS), path[0])
        mark = (self.rel(outer), outer.extent.start.offset, outer.extent.end.offset)
        records = self.reached.get(mark)
        if records is None:
            records, seen = set(), set()
            for d in outer.walk_preorder():
                if d.kind in LEAVES:
                    continue
                self.reach_records(d.type, records, seen)
                if d.kind in FUNCTIONS or d.kind in (K.DECL_REF_EXPR, K.MEMBER_REF_EXPR, K.CALL_EXPR):
                    ref = d.referenced
                    if ref is not None and ref.kind in FUNCTIONS:
                        self.reach_records(ref.type, records, seen)
            self.reached[mark] = records
        self.local_dependent.setdefault(name, set()).update(records)

    def reach_records(self, t, out, seen):
        """The records a type names: through pointers, references, arrays,
        function types, template arguments and bases."""
        t = t.get_canonical()
        k = t.kind
        if k == T.INVALID:
            return
        key = (k, t.spelling)
        if key in seen:
            return
        seen.add(key)
        if k in (T.POINTER, T.LVALUEREFERENCE, T.RVALUEREFERENCE, T.MEMBERPOINTER):
            self.reach_records(t.get_pointee(), out, seen)
        elif k in (T.CONSTANTARRAY, T.INCOMPLETEARRAY, T.VARIABLEARRAY, T.DEPENDENTSIZEDARRAY):
            self.reach_records(t.element_type, out, seen)
        elif k == T.FUNCTIONPROTO:
            self.reach_records(t.get_result(), out, seen)
            for a in t.argument_types():
                self.reach_records(a, out, seen)
        elif k == T.RECORD:
            decl = t.get_declaration()
            out.add(qualified(decl))
            for i in range(max(0, t.get_num_template_arguments())):
                self.reach_records(t.get_template_argument_type(i), out, seen)
            for ch in decl.get_children():
                if ch.kind == K.CXX_BASE_SPECIFIER:
                    self.reach_records(ch.type, out, seen)

    def site(self, c):
        rel = self.rel(c)
        return "%s:%d" % (rel, c.location.line) if rel else ""

    def visit(self, c, path):
        kind = c.kind
        if kind == K.FIELD_DECL or kind == K.VAR_DECL:
            self.tracked(c)
            return
        if kind == K.MEMBER_REF_EXPR or kind == K.DECL_REF_EXPR:
            ref = c.referenced
            if ref is None:
                if kind == K.MEMBER_REF_EXPR:
                    toks = list(c.get_tokens())
                    if toks:
                        self.dependent_use(toks[-1].spelling, c, path)
                return
            rk = ref.kind
            if rk == K.PARM_DECL:
                if self.function_params:
                    loc = ref.location
                    pk = self.function_params[-1].get((loc.line, loc.column, loc.offset))
                    if pk:
                        self.note_param(pk, self.use_of(path))
                return
            if rk == K.FIELD_DECL or rk == K.VAR_DECL:
                k = self.tracked(ref)
                if k:
                    bits = self.use_of(path)
                    if bits == READ and kind == K.MEMBER_REF_EXPR and of_constant(c):
                        bits = FIXED
                    self.note(k, bits, self.site(c))
            elif rk in (K.CXX_METHOD, K.FUNCTION_DECL) and ref.spelling in COMPARISONS:
                self.comparison(ref, path)
            return
        if kind == K.MEMBER_REF:
            k = self.tracked(c.referenced)
            if k:
                parent = path[-2] if len(path) > 1 else None
                bits = WRITE if parent is not None and parent.kind in (K.CONSTRUCTOR, K.UNEXPOSED_EXPR) else BOTH
                self.note(k, bits, self.site(c))
            return
        if kind == K.INIT_LIST_EXPR:
            self.aggregate(c)
            return
        if kind == K.UNEXPOSED_DECL and c.spelling.startswith("["):
            # A structured binding reads every field; through a non-const reference it may write them.
            toks = []
            for t in c.get_tokens():
                if t.spelling == "[":
                    break
                toks.append(t.spelling)
            bits = BOTH if ("&" in toks or "&&" in toks) and "const" not in toks else READ
            self.all_fields(c.type, bits, self.site(c))
            return
        if kind == K.CALL_EXPR:
            ref = c.referenced
            if ref is not None and ref.spelling in BYTE_COPIES:
                for a in c.get_arguments():
                    self.byte_copy(a)
            return
        if kind == K.CXX_REINTERPRET_CAST_EXPR:
            for ch in c.get_children():
                if ch.kind != K.TYPE_REF:
                    self.byte_copy(ch)

    def byte_copy(self, arg):
        t = arg.type
        while arg.kind in (K.UNEXPOSED_EXPR, K.PAREN_EXPR) and t.get_canonical().kind in (T.POINTER,) and \
                t.get_pointee().get_canonical().kind == T.VOID:
            kids = [x for x in arg.get_children()]
            if len(kids) != 1:
                break
            arg = kids[0]
            t = arg.type
        t = t.get_canonical()
        if t.kind == T.POINTER:
            t = t.get_pointee()
        elif t.kind not in (T.RECORD,):
            return
        while t.get_canonical().kind == T.POINTER:
            t = t.get_pointee()
        self.all_fields(t, BOTH, self.site(arg))

    def comparison(self, fn, path):
        """A defaulted comparison reads every field of its record."""
        usr = fn.get_usr()
        d = self.defaulted.get(usr)
        if d is None:
            d = fn.is_default_method()
            if not d:
                defn = fn.get_definition() or fn
                toks = [t.spelling for t in defn.get_tokens()]
                d = len(toks) > 2 and toks[-2:] == ["=", "default"] or toks[-3:-1] == ["=", "default"]
            self.defaulted[usr] = d
        if not d:
            return
        args = list(fn.get_arguments())
        if fn.kind == K.CXX_METHOD:
            self.all_fields(fn.semantic_parent.type, READ, self.site(path[-1]))
        elif args:
            t = args[0].type
            if t.kind == T.LVALUEREFERENCE:
                t = t.get_pointee()
            self.all_fields(t, READ, self.site(path[-1]))

    def aggregate(self, c):
        """Positional aggregate initialisation writes the fields it names in order."""
        t = c.type.get_canonical()
        if t.kind != T.RECORD:
            return
        decl = t.get_declaration()
        fields = []
        for ch in decl.get_children():
            if ch.kind == K.CONSTRUCTOR:
                return
            if ch.kind == K.CXX_BASE_SPECIFIER:
                fields.append(None)
            elif ch.kind == K.FIELD_DECL:
                fields.append(ch)
        kids = list(c.get_children())
        for i, ch in enumerate(kids):
            if ch.kind == K.UNEXPOSED_EXPR:
                first = next(ch.get_children(), None)
                if first is not None and first.kind == K.MEMBER_REF:
                    return  # designated: its fields are noted where they are named
            if i < len(fields) and fields[i] is not None:
                k = self.tracked(fields[i])
                if k:
                    self.note(k, WRITE, self.site(ch))

    # What a use does.
    def use_of(self, path):
        j = len(path) - 1
        child = path[j]
        while j > 0:
            parent = path[j - 1]
            pk = parent.kind
            if pk == K.UNEXPOSED_EXPR or pk == K.PAREN_EXPR:
                j -= 1
                child = parent
                continue
            if pk == K.MEMBER_REF_EXPR:
                if is_pointer(bare(child)):
                    return READ
                ref = parent.referenced
                if ref is not None and ref.kind in (K.CXX_METHOD, K.CONVERSION_FUNCTION, K.DESTRUCTOR,
                                                    K.FUNCTION_TEMPLATE):
                    if ref.kind == K.CXX_METHOD and (ref.is_const_method() or ref.is_static_method()):
                        return READ
                    if ref.kind == K.CONVERSION_FUNCTION and ref.is_const_method():
                        return READ
                    name = ref.spelling
                    if j >= 2 and path[j - 2].kind == K.CALL_EXPR:
                        call = path[j - 2]
                        if in_std(ref):
                            if name in ELEMENT_ACCESS:
                                j -= 2
                                child = call
                                continue
                            if name in MUTATORS:
                                return WRITE
                    return BOTH
                if ref is None:
                    return BOTH
                j -= 1
                child = parent
                continue
            if pk == K.ARRAY_SUBSCRIPT_EXPR:
                if is_first(parent, child) and not is_pointer(bare(child)):
                    j -= 1
                    child = parent
                    continue
                return READ
            if pk == K.BINARY_OPERATOR:
                if is_first(parent, child):
                    op = operator_after(parent, child)
                    if op == "=":
                        if discarded(path, j - 1):
                            return WRITE
                        # The assignment's value is the value just stored (a
                        # chained assignment, a condition): read as a value it
                        # reads nothing the variable kept; only a reference to
                        # it, filled through or kept, may read it later.
                        outer = self.use_of(path[:j])
                        return WRITE if outer in (READ, WRITE) else BOTH
                    if op == ",":
                        return READ
                    return READ
                op = operator_after(parent, first_child(parent))
                if op == ",":
                    j -= 1
                    child = parent
                    continue
                return READ
            if pk == K.COMPOUND_ASSIGNMENT_OPERATOR:
                if not is_first(parent, child):
                    return READ
                return WRITE if discarded(path, j - 1) else BOTH
            if pk == K.UNARY_OPERATOR:
                op = unary_operator(parent, child)
                if op in ("++", "--"):
                    return WRITE if discarded(path, j - 1) else BOTH
                if op == "&":
                    return BOTH
                return READ
            if pk == K.CONDITIONAL_OPERATOR:
                if is_first(parent, child):
                    return READ
                j -= 1
                child = parent
                continue
            if pk == K.CALL_EXPR:
                r = self.call_use(parent, child)
                if r == "climb":
                    j -= 1
                    child = parent
                    continue
                return r
            if pk == K.VAR_DECL:
                return reference_bits(parent.type)
            if pk == K.UNEXPOSED_DECL:
                return READ  # a structured binding: the binding notes the fields
            if pk == K.RETURN_STMT:
                for a in reversed(path[:j - 1]):
                    if a.kind in FUNCTIONS:
                        return reference_bits(a.result_type)
                    if a.kind == K.LAMBDA_EXPR:
                        return READ
                return READ
            if pk == K.CXX_FOR_RANGE_STMT:
                if is_last(parent, child):
                    return READ  # the loop's body: what it does is noted beneath
                for a in parent.get_children():
                    if a.kind in (K.VAR_DECL, K.UNEXPOSED_DECL):
                        if a.kind == K.UNEXPOSED_DECL:
                            toks = []
                            for t in a.get_tokens():
                                if t.spelling == "[":
                                    break
                                toks.append(t.spelling)
                            return BOTH if "&" in toks and "const" not in toks or "&&" in toks else READ
                        return reference_bits(a.type)
                return READ
            if pk in CASTS:
                if pk == K.CXX_CONST_CAST_EXPR:
                    return BOTH
                return reference_bits(parent.type)
            if pk == K.MEMBER_REF:
                return READ
            return READ
        return READ

    def call_use(self, call, child):
        ref = call.referenced
        args = list(call.get_arguments())
        index = None
        # Cursors of one node made by different calls differ in their parent: compare where they are.
        where = same_node(child)
        for i, a in enumerate(args):
            if same_node(a) == where:
                index = i
                break
        if index is None:
            return READ  # the callee itself: a function pointer or a functor called
        t = child.type.get_canonical()
        if t.kind == T.POINTER and not t.get_pointee().is_const_qualified() and \
                bare(child).type.get_canonical().kind in (T.CONSTANTARRAY, T.INCOMPLETEARRAY):
            return BOTH  # an array handed on as a pointer to fill (std::copy into it)
        if ref is None:
            return BOTH
        name = ref.spelling
        params = None
        if ref.kind == K.CXX_METHOD and call.spelling.startswith("operator") and not ref.is_static_method():
            # An operator written as one: the object is the first argument.
            nparams = len(list(ref.type.argument_types())) if ref.type.kind == T.FUNCTIONPROTO else -1
            if nparams >= 0 and len(args) == nparams + 1:
                if index == 0:
                    if ref.is_const_method():
                        return READ
                    if in_std(ref) and name in ELEMENT_ACCESS:
                        return "climb"
                    if name in ("operator=",) or name in MUTATORS and in_std(ref):
                        return WRITE
                    return BOTH
                index -= 1
        if ref.type.kind == T.FUNCTIONPROTO:
            params = list(ref.type.argument_types())
        elif ref.type.kind == T.FUNCTIONNOPROTO:
            return READ
        if params is None:
            return BOTH
        if index >= len(params):
            return READ  # variadic
        p = params[index].get_canonical()
        if p.kind == T.LVALUEREFERENCE:
            if p.get_pointee().is_const_qualified():
                return READ
            if ref.kind == K.CXX_METHOD and ref.is_virtual_method():
                return BOTH
            fk = self.key(ref)
            if fk is None:
                return BOTH
            return (fk, index)
        if p.kind == T.RVALUEREFERENCE:
            return BOTH
        return READ


STATEMENTS = {K.COMPOUND_STMT, K.CASE_STMT, K.DEFAULT_STMT, K.LABEL_STMT, K.FOR_STMT}


def discarded(path, i):
    """Whether the value of the expression at path[i] is thrown away (a statement of its own)."""
    while i > 0:
        parent = path[i - 1]
        pk = parent.kind
        if pk == K.PAREN_EXPR or pk == K.UNEXPOSED_EXPR:
            i -= 1
            continue
        if pk in STATEMENTS:
            return True
        if pk in (K.IF_STMT, K.WHILE_STMT, K.DO_STMT):
            return not is_first(parent, path[i]) if pk != K.DO_STMT else True
        if pk == K.CXX_FOR_RANGE_STMT:
            return is_last(parent, path[i])  # the body, not the range
        if pk == K.CSTYLE_CAST_EXPR or pk == K.CXX_STATIC_CAST_EXPR:
            return parent.type.kind == T.VOID
        if pk == K.BINARY_OPERATOR:
            if is_first(parent, path[i]):
                return operator_after(parent, path[i]) == ","
            if operator_after(parent, first_child(parent)) == ",":
                i -= 1  # the right side of a comma: thrown away when the whole is
                continue
            return False
        return False
    return False


def of_constant(member):
    """Whether a member is read from a variable that is a constant (a constexpr table)."""
    c = member
    while c is not None and c.kind in (K.MEMBER_REF_EXPR, K.UNEXPOSED_EXPR, K.PAREN_EXPR, K.ARRAY_SUBSCRIPT_EXPR):
        c = first_child(c)
    if c is None or c.kind != K.DECL_REF_EXPR:
        return False
    v = c.referenced
    if v is None or v.kind != K.VAR_DECL:
        return False
    t = v.type.get_canonical()
    while t.kind in (T.CONSTANTARRAY, T.INCOMPLETEARRAY):
        t = t.element_type
    return t.kind not in (T.LVALUEREFERENCE, T.RVALUEREFERENCE, T.POINTER) and t.is_const_qualified()


def same_node(c):
    e = c.extent
    return (c.kind, e.start.offset, e.end.offset)


def bare(c):
    """The expression beneath its implicit conversions (an array beneath its decay)."""
    while c.kind == K.UNEXPOSED_EXPR:
        kids = list(c.get_children())
        if len(kids) != 1:
            break
        c = kids[0]
    return c


def is_first(parent, child):
    first = first_child(parent)
    return first is not None and same_node(first) == same_node(child)


def is_last(parent, child):
    kids = list(parent.get_children())
    return bool(kids) and same_node(kids[-1]) == same_node(child)


def first_child(c):
    return next(c.get_children(), None)


def is_pointer(c):
    return c.type.get_canonical().kind == T.POINTER


def in_std(decl):
    p = decl.semantic_parent
    while p is not None and p.kind != K.TRANSLATION_UNIT:
        if p.kind == K.NAMESPACE and p.spelling in ("std", "__gnu_cxx", "__cxx11"):
            return True
        p = p.semantic_parent
    return False


def reference_bits(t):
    t = t.get_canonical()
    if t.kind == T.LVALUEREFERENCE:
        return READ if t.get_pointee().is_const_qualified() else BOTH
    if t.kind == T.RVALUEREFERENCE:
        return BOTH
    if t.kind == T.POINTER:
        return READ
    return READ


def operator_after(binop, lhs):
    end = lhs.extent.end.offset
    for t in binop.get_tokens():
        if t.extent.start.offset >= end:
            return t.spelling
    return ""


def unary_operator(op, operand):
    toks = list(op.get_tokens())
    if not toks:
        return ""
    if toks[0].extent.start.offset < operand.extent.start.offset:
        return toks[0].spelling
    return toks[-1].spelling


def qualified(decl):
    names = []
    c = decl
    while c is not None and c.kind != K.TRANSLATION_UNIT:
        if c.kind == K.LINKAGE_SPEC:
            c = c.semantic_parent
            continue
        n = c.spelling
        if not n or c.is_anonymous() and c.kind != K.FIELD_DECL:
            n = "(anonymous)"
        names.append(n)
        c = c.semantic_parent
    return "::".join(reversed(names))


# The standard headers most files include, parsed once for the run into a
# precompiled header in a scratch folder (a file that does not take it, its
# flags being other, is parsed without it).
STANDARD_HEADERS = [
    "algorithm", "array", "atomic", "bitset", "cassert", "cctype", "chrono", "cmath", "cstddef", "cstdint",
    "cstdio", "cstdlib", "cstring", "deque", "filesystem", "fstream", "functional", "initializer_list",
    "iomanip", "iostream", "limits", "list", "map", "memory", "mutex", "numeric", "optional", "random", "set",
    "span", "sstream", "string", "string_view", "thread", "tuple", "unordered_map", "unordered_set",
    "utility", "variant", "vector",
]


def make_pch(folder):
    header = os.path.join(folder, "standard.h")
    with open(header, "w") as f:
        f.write("".join("#include <%s>\n" % h for h in STANDARD_HEADERS))
    tu = ci.Index.create().parse(header, ["-x", "c++-header", "-std=c++20", "-w"], options=0x12)
    if any(d.severity >= ci.Diagnostic.Error for d in tu.diagnostics):
        return None
    path = os.path.join(folder, "standard.pch")
    tu.save(path)
    return path


# One translation unit in a worker process.
_root = None
_pch = None
_seen = set()


def _init(root, pch):
    global _root, _pch
    _root = root
    _pch = pch


def parse_args(entry):
    if "arguments" in entry:
        argv = list(entry["arguments"])
    else:
        argv = shlex.split(entry["command"])
    out = []
    skip = False
    for i, a in enumerate(argv):
        if i == 0 or skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a in ("-c",) or a == entry["file"] or a.startswith("-W") or a.startswith("-fsanitize") or \
                a.startswith("-g") or a.startswith("-O"):
            continue
        out.append(a)
    # clang clones no function templates per instruction set; the clones change no use.
    return out + ["-w", "-Dtarget_clones(...)=hot", "-working-directory", entry["directory"]]


def run_one(entry):
    began = time.time()
    index = ci.Index.create()
    args = parse_args(entry)
    tu, errors = None, []
    for extra in (["-include-pch", _pch] if _pch else None, []):
        if extra is None:
            continue
        try:
            tu = index.parse(entry["file"], args + extra, options=0x200)
        except ci.TranslationUnitLoadError as e:
            tu, errors = None, [str(e)]
            continue
        errors = [str(d) for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
        if not errors:
            break
    if tu is None:
        return {"file": entry["file"], "errors": errors}
    w = Walker(_root, _seen)
    w.walk_tu(tu, entry["file"])
    # The tree's files this unit sees: what a template's member use in it can be of.
    sees = {w.rel_path(entry["file"])} | {w.rel_path(i.include.name) for i in tu.get_includes()}
    sees.discard("")
    return {
        "file": entry["file"], "errors": errors[:5], "decls": w.decls, "uses": w.uses, "sites": w.sites,
        "calls": w.calls, "params": w.params, "param_calls": w.param_calls, "dependent": w.dependent,
        "local_dependent": w.local_dependent, "sees": sees, "seconds": time.time() - began,
    }


def gather(root, database, jobs, progress=None):
    with open(database) as f:
        entries = json.load(f)
    root = os.path.realpath(root)
    chosen = {}
    for e in entries:
        path = os.path.realpath(e["file"] if os.path.isabs(e["file"]) else os.path.join(e["directory"], e["file"]))
        rel = os.path.relpath(path, root)
        if is_test_file(rel):
            continue
        e = dict(e, file=path)
        chosen.setdefault(path, e)
    # The longest first, so that one large file does not end the run alone.
    order = sorted(chosen.values(), key=lambda e: -os.path.getsize(e["file"]))
    merged = {"decls": {}, "uses": {}, "sites": {}, "calls": {}, "params": {}, "param_calls": {},
              "dependent": set(), "local_dependent": {}, "sees": [], "errors": []}
    with tempfile.TemporaryDirectory(prefix="dead-ends-") as scratch, \
            multiprocessing.Pool(jobs, initializer=_init,
                                 initargs=(root, make_pch(scratch) if len(order) > 4 * jobs else None)) as pool:
        for r in pool.imap_unordered(run_one, order):
            if r.get("errors"):
                merged["errors"].append((r["file"], r["errors"]))
            for k, v in r.get("decls", {}).items():
                if v is not None:
                    merged["decls"].setdefault(k, v)
                else:
                    merged["decls"].setdefault(k, None)
            for k, v in r.get("uses", {}).items():
                merged["uses"][k] = merged["uses"].get(k, 0) | v
            for k, v in r.get("sites", {}).items():
                s = merged["sites"].setdefault(k, {})
                for b, site in v.items():
                    s.setdefault(b, site)
            for name in ("calls", "param_calls"):
                for k, v in r.get(name, {}).items():
                    merged[name].setdefault(k, set()).update(v)
            for k, v in r.get("params", {}).items():
                merged["params"][k] = merged["params"].get(k, 0) | v
            merged["dependent"].update(r.get("dependent", ()))
            for name, records in r.get("local_dependent", {}).items():
                merged["local_dependent"].setdefault(name, set()).update(records)
            if "sees" in r:
                merged["sees"].append(r["sees"])
    return merged, len(order)


def resolve(merged):
    """What each reference parameter does with what it is given, through the calls it passes it on to."""
    params, param_calls = merged["params"], merged["param_calls"]
    memo = {}

    def bits_of(pk, stack):
        if pk in memo:
            return memo[pk]
        if pk in stack:
            return 0
        if pk not in params and pk not in param_calls:
            return BOTH  # no body seen: anything may happen
        stack.add(pk)
        b = params.get(pk, 0)
        for nxt in param_calls.get(pk, ()):
            b |= bits_of(nxt, stack)
        stack.discard(pk)
        memo[pk] = b
        return b

    uses = dict(merged["uses"])
    for k, calls in merged["calls"].items():
        b = uses.get(k, 0)
        for pk in calls:
            got = bits_of(pk, set())
            b |= got if got else WRITE  # passed to be filled by a function that never looks at it
        uses[k] = b
    return uses


def template_reach(merged):
    """For each member name used on an object of a template's type, the files
    that declare what that object can be: every file a unit sees that also
    sees the use. A member of the same name declared where no such use
    reaches is not one of them."""
    by_file = {}
    for name, f in merged["dependent"]:
        by_file.setdefault(f, set()).add(name)
    reach = {}
    for sees in merged["sees"]:
        names = set()
        for f in by_file.keys() & sees:
            names |= by_file[f]
        for name in names:
            reach.setdefault(name, set()).update(sees)
    return reach


def findings(merged):
    uses = resolve(merged)
    reach = template_reach(merged)
    out = []
    for k, d in merged["decls"].items():
        if d is None:
            continue
        name, where, what, const = d
        field = name.rsplit("::", 1)[-1]
        if where.rsplit(":", 1)[0] in reach.get(field, ()):
            continue
        if name.rsplit("::", 1)[0] in merged["local_dependent"].get(field, ()):
            continue
        b = uses.get(k, 0)
        if b & FIXED:
            continue
        if b == 0:
            kind = "unused"
        elif b == WRITE:
            kind = "write-only"
        elif b == READ and not const:
            kind = "read-only"
        else:
            continue
        site = merged["sites"].get(k, {})
        out.append({"name": name, "where": where, "kind": kind, "what": what,
                    "site": site.get(WRITE) or site.get(READ) or ""})
    out.sort(key=lambda f: (f["where"].split(":")[0], int(f["where"].split(":")[1]), f["name"]))
    return out


def read_kept(path):
    """name kind: reason, a line each; # starts a comment."""
    kept = {}
    if not os.path.exists(path):
        return kept
    with open(path) as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip() if line.lstrip().startswith("#") else line.strip()
            if not line:
                continue
            m = re.match(r"(\S+)\s+(write-only|read-only|unused):\s*(\S.*)$", line)
            if not m:
                raise SystemExit("%s:%d: a kept line is NAME KIND: REASON (KIND write-only, read-only or unused)"
                                 % (path, n))
            kept[(m.group(1), m.group(2))] = m.group(3)
    return kept


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build", nargs="?", default=None)
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    ap.add_argument("--kept", default=os.path.join(here, "kept.txt"))
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("ZARN_JOBS") or os.cpu_count() or 1))
    ap.add_argument("--list", action="store_true")
    a = ap.parse_args(argv)
    build = a.build or os.path.join(a.root, "build", "test")
    database = os.path.join(build, "compile_commands.json")
    if not os.path.exists(database):
        print("dead-ends: %s is missing (configure the build first)" % database, file=sys.stderr)
        return 2
    began = time.time()
    merged, units = gather(a.root, database, max(1, a.jobs))
    if merged["errors"]:
        for f, errs in merged["errors"]:
            print("dead-ends: %s did not parse:" % f, file=sys.stderr)
            for e in errs:
                print("  " + e, file=sys.stderr)
        return 2
    found = findings(merged)
    seconds = time.time() - began
    if a.list:
        for f in found:
            print("%-10s %s %s %s  (%s)" % (f["kind"], f["name"], f["where"], f["what"], f["site"]))
        print("dead-ends: %d findings in %d translation units, %.0f s" % (len(found), units, seconds))
        return 0
    kept = read_kept(a.kept)
    new = [f for f in found if (f["name"], f["kind"]) not in kept]
    present = {(f["name"], f["kind"]) for f in found}
    for key in sorted(set(kept) - present):
        print("dead-ends: note: %s %s is kept but no longer found; its line can go" % key)
    for f in new:
        print("%s: %s %s is %s" % (f["where"], f["what"], f["name"], f["kind"]) +
              ("; seen at %s" % f["site"] if f["site"] else ""))
    print("dead-ends: %d findings, %d kept, %d not listed (%d translation units, %.0f s)"
          % (len(found), len(found) - len(new), len(new), units, seconds))
    if new:
        print("dead-ends: give each a reader or writer, remove it, make it const, or list it in %s"
              % os.path.relpath(a.kept, a.root))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

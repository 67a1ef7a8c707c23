{ What the Free Pascal peers of our component streams share: how they write the text they read
  (bytes outside 32..126 and the separators of their lines as "#" and the code; an 8-bit string
  its own bytes, a wide string read as a string its UTF-8) and a dump of an object's published
  properties, one line each. }
unit streampeer;
{$mode objfpc}{$H+}

interface

uses cwstring, Classes, SysUtils, TypInfo;

type
  { What a peer does with each component of a list; the component is the visitor's. }
  TComponentVisit = procedure(Index: Integer; Component: TComponent);

var
  { The characters written "#" and their code besides those outside 32..126; a peer whose lines
    use more separators adds them before it prints. }
  EscapedChars: set of Char = ['#', '|'];

function EscapeByte(C: Integer): string;
function Escape(const S: RawByteString): string;
function EscapeW(const S: WideString): string;
{ The lines escaped, joined with Separator. }
function JoinLines(Lines: TStrings; const Separator: string = '|'): string;
{ Appends the strings of a stream list (begin, strings, end) to Lines. }
procedure ReadStrings(Reader: TReader; Lines: TStrings);
{ A line "<Prefix><class>.<property>=<value>" per published property; a string list is joined
  with "|", an object of another class is "?". }
procedure DumpProperties(const Prefix: string; Obj: TPersistent);
{ Reads the file as a stream list of root components, handing each to Visit in order, counted
  from 0. }
procedure ReadComponentList(const FileName: string; Visit: TComponentVisit);

implementation

function EscapeByte(C: Integer): string;
begin
  if (C >= 32) and (C <= 126) and not (Chr(C) in EscapedChars) then
    Result := Chr(C)
  else
    Result := '#' + IntToStr(C);
end;

function Escape(const S: RawByteString): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do
    Result := Result + EscapeByte(Ord(S[I]));
end;

function EscapeW(const S: WideString): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do
    Result := Result + EscapeByte(Ord(S[I]));
end;

function JoinLines(Lines: TStrings; const Separator: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to Lines.Count - 1 do
  begin
    if I > 0 then
      Result := Result + Separator;
    Result := Result + Escape(Lines[I]);
  end;
end;

procedure ReadStrings(Reader: TReader; Lines: TStrings);
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
    Lines.Add(Reader.ReadString);
  Reader.ReadListEnd;
end;

procedure DumpProperties(const Prefix: string; Obj: TPersistent);
var
  PropList: PPropList;
  Count, I: Integer;
  P: PPropInfo;
  Value: string;
  O: TObject;
begin
  Count := GetPropList(Obj, PropList);
  for I := 0 to Count - 1 do
  begin
    P := PropList^[I];
    case P^.PropType^.Kind of
      tkInteger: Value := IntToStr(GetOrdProp(Obj, P));
      tkInt64: Value := IntToStr(GetInt64Prop(Obj, P));
      tkEnumeration, tkBool: Value := GetEnumProp(Obj, P);
      tkFloat: Value := FloatToStr(GetFloatProp(Obj, P));
      tkAString, tkSString, tkLString: Value := Escape(GetStrProp(Obj, P));
      tkWString, tkUString: Value := EscapeW(GetWideStrProp(Obj, P));
      tkClass:
        begin
          O := GetObjectProp(Obj, P);
          if O is TStrings then
            Value := JoinLines(TStrings(O))
          else
            Value := '?';
        end;
    else
      Value := '?';
    end;
    WriteLn(Prefix, Obj.ClassName, '.', P^.Name, '=', Value);
  end;
  FreeMem(PropList);
end;

procedure ReadComponentList(const FileName: string; Visit: TComponentVisit);
var
  Source: TFileStream;
  Reader: TReader;
  I: Integer;
begin
  Source := TFileStream.Create(FileName, fmOpenRead);
  Reader := TReader.Create(Source, 4096);
  Reader.ReadListBegin;
  I := 0;
  while not Reader.EndOfList do
  begin
    Visit(I, Reader.ReadRootComponent(nil));
    Inc(I);
  end;
  Reader.ReadListEnd;
  Reader.Free;
  Source.Free;
end;

initialization
  { Wide strings read as strings become UTF-8; 8-bit ones keep their bytes. }
  SetMultiByteConversionCodePage(CP_UTF8);
end.
